# Helpers for the kit's layered libraries (platform/CMakeLists.txt).

set(_kit_link_check_main ${CMAKE_BINARY_DIR}/kit_link_check_main.cpp)
file(WRITE ${_kit_link_check_main} "int main() { return 0; }\n")

# kit_layer(<name> SOURCES ... [PUBLIC_DEPENDS ...] [PRIVATE_DEPENDS ...])
# Adds kit_<name> from the sources in platform/<name>: its public headers are
# <name>/include, its own headers <name>/ itself, which only the kit (through
# kit_<name>_private), the kit's tests and tools see.
function(kit_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC_DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(kit_${name} STATIC ${L_SOURCES})
  if(EXISTS ${dir}/include)
    target_include_directories(kit_${name} PUBLIC ${dir}/include)
  endif()
  target_include_directories(kit_${name} PRIVATE ${dir})
  target_link_libraries(kit_${name} PUBLIC ${L_PUBLIC_DEPENDS} PRIVATE ${L_PRIVATE_DEPENDS})
  add_library(kit_${name}_private INTERFACE)
  target_include_directories(kit_${name}_private INTERFACE ${dir})
  target_link_libraries(kit_${name}_private INTERFACE kit_${name})
  kit_link_check(kit_${name})
endfunction()

# kit_driver(<name> SOURCES ... [DEPENDS ...]) adds the display driver
# kit_driver_<name>. A driver registers itself in the server's driver table
# from a static object, so it is always linked whole; link kit_driver_<name>,
# never kit_driver_<name>_lib. Its headers (platform/server/<name>) are seen
# by whoever links it.
function(kit_driver name)
  cmake_parse_arguments(D "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(kit_driver_${name}_lib STATIC ${D_SOURCES})
  target_include_directories(kit_driver_${name}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(kit_driver_${name}_lib PUBLIC kit_server_private PRIVATE ${D_DEPENDS})
  add_library(kit_driver_${name} INTERFACE)
  target_link_libraries(kit_driver_${name} INTERFACE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,kit_driver_${name}_lib>")
  kit_link_check(kit_driver_${name})
  set_property(GLOBAL APPEND PROPERTY KIT_DRIVERS kit_driver_${name})
endfunction()

# kit_link_check(<library>): links every object of <library> into an empty
# program with nothing but what it links itself, so a call into a layer it
# does not link (a layer above it) fails the build at link time.
function(kit_link_check lib)
  if(lib MATCHES "^kit_driver_")
    set(item ${lib})
  else()
    set(item "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endif()
  add_executable(${lib}_link_check ${_kit_link_check_main})
  target_link_libraries(${lib}_link_check PRIVATE ${item})
endfunction()
