# pentova_add_resources(<target> <source.txt>)
#
# Compiles the readable resource source with pentova-rescomp at build time and
# stores the image in the target's own file, as a ".rsrc" ELF section that is
# not loaded into memory (no SHF_ALLOC) and that strip keeps. Readers find it
# by the section headers (platform/storage/Resources.h). The target relinks
# whenever the source changes, because the section is added after each link.
include_guard(GLOBAL)

function(pentova_add_resources target source)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "pentova_add_resources: objcopy not found (install binutils)")
  endif()
  get_filename_component(_name ${source} NAME_WE)
  set(_image ${CMAKE_CURRENT_BINARY_DIR}/${target}.${_name}.rsrc)
  add_custom_command(
    OUTPUT ${_image}
    COMMAND pentova-rescomp ${source} ${_image}
    DEPENDS pentova-rescomp ${source}
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  add_custom_target(${target}_resources DEPENDS ${_image})
  add_dependencies(${target} ${target}_resources)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_image})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --add-section .rsrc=${_image}
            --set-section-flags .rsrc=contents,readonly $<TARGET_FILE:${target}>
    VERBATIM)
  set_property(TARGET ${target} PROPERTY PENTOVA_RESOURCE_IMAGE ${_image})
endfunction()
