# How the programs a player runs are linked, for a smaller start: unused
# functions and data dropped, relative relocations packed. The C++ runtime
# stays the system's shared one, so its security updates reach the programs.
# bench/launch/run.sh -s shows where a program's memory goes.
#
#   pentova_lean_program(<target>)
#
# Sanitizer builds link as usual.
include(CheckLinkerFlag)

if(PENTOVA_SANITIZE)
  set(_lean_default OFF)
else()
  set(_lean_default ON)
endif()
option(PENTOVA_LEAN_PROGRAMS "Link the game's programs with unused code dropped" ${_lean_default})

set(PENTOVA_LEAN_LINK_OPTIONS)
if(PENTOVA_LEAN_PROGRAMS)
  # Every object that may end up in a program gets sections of its own, so
  # that the linker can drop what no program calls.
  add_compile_options(-ffunction-sections -fdata-sections)
  set(PENTOVA_LEAN_LINK_OPTIONS LINKER:--gc-sections)
  check_linker_flag(CXX LINKER:-z,pack-relative-relocs PENTOVA_HAVE_PACKED_RELOCS)
  if(PENTOVA_HAVE_PACKED_RELOCS)
    list(APPEND PENTOVA_LEAN_LINK_OPTIONS LINKER:-z,pack-relative-relocs)
  endif()
endif()

function(pentova_lean_program target)
  target_link_options(${target} PRIVATE ${PENTOVA_LEAN_LINK_OPTIONS})
endfunction()
