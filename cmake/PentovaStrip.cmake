# What `cmake --install --strip` and the package run on the programs: strip
# as Debian's dh_strip does it, the unneeded symbols and the compiler's
# .comment and .note notes gone (the .rsrc section stays).
find_program(PENTOVA_STRIP_TOOL NAMES ${CMAKE_STRIP} strip REQUIRED)
set(_strip_wrapper ${CMAKE_BINARY_DIR}/pentova-strip)
file(CONFIGURE OUTPUT ${_strip_wrapper} CONTENT
     "#!/bin/sh\nexec '${PENTOVA_STRIP_TOOL}' --remove-section=.comment --remove-section=.note --strip-unneeded \"$@\"\n")
file(CHMOD ${_strip_wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_STRIP ${_strip_wrapper})
