# Debian's build flags, as a Debian package build takes them from
# dpkg-buildflags: fortified functions, the stack protector, format checks,
# relro and bind-now. DEB_BUILD_MAINT_OPTIONS and the DEB_*FLAGS_* variables
# of the environment change them as for any package; without
# DEB_BUILD_MAINT_OPTIONS every hardening feature is asked for. Optimised,
# unsanitized builds only (the default preset, the package's).
find_program(PENTOVA_DPKG_BUILDFLAGS dpkg-buildflags)
set(_buildflags_default OFF)
if(PENTOVA_DPKG_BUILDFLAGS AND NOT PENTOVA_SANITIZE
   AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
  set(_buildflags_default ON)
endif()
option(PENTOVA_DEBIAN_BUILDFLAGS "Compile and link with the flags of dpkg-buildflags"
       ${_buildflags_default})

if(PENTOVA_DEBIAN_BUILDFLAGS)
  if(NOT DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    set(ENV{DEB_BUILD_MAINT_OPTIONS} hardening=+all)
  endif()
  foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    # From the source directory, as its -ffile-prefix-map maps it to '.'.
    execute_process(COMMAND ${PENTOVA_DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed; configure with "
                          "-DPENTOVA_DEBIAN_BUILDFLAGS=OFF to build without Debian's flags")
    endif()
    separate_arguments(_flags UNIX_COMMAND "${_flags}")
    set(PENTOVA_DEB_${kind} ${_flags})
  endforeach()
  add_compile_options(${PENTOVA_DEB_CPPFLAGS}
                      "$<$<COMPILE_LANGUAGE:C>:${PENTOVA_DEB_CFLAGS}>"
                      "$<$<COMPILE_LANGUAGE:CXX>:${PENTOVA_DEB_CXXFLAGS}>")
  add_link_options(${PENTOVA_DEB_LDFLAGS})
endif()
