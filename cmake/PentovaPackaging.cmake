# Install rules for the programs and their desktop integration, and a Debian
# package through CPack (cpack -G DEB, or the 'package' target).
set(PENTOVA_APP_ID io.github.tarvish.pentova)
set(_package_dir ${PROJECT_SOURCE_DIR}/resources/package)
set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/pentova)
find_program(PENTOVA_GZIP gzip REQUIRED)

# What a player runs and what installing takes; scripts/play.sh builds these.
add_custom_target(pentova_programs)
foreach(target pentova pentova-coach pentova-trainer pentova-screenshot pentova_icons
               pentova_trainer_icons pentova_catalogues)
  if(TARGET ${target})
    add_dependencies(pentova_programs ${target})
  endif()
endforeach()

if(TARGET pentova)
  install(TARGETS pentova RUNTIME DESTINATION ${PENTOVA_INSTALL_GAMESDIR})
endif()
# The entry names the program by its installed path: /usr/games is not on
# every session's PATH.
install(CODE "
  set(PENTOVA_DESKTOP_SOURCE \"${PENTOVA_TRANSLATED_DESKTOP_DIR}/${PENTOVA_APP_ID}.desktop\")
  set(PENTOVA_DESKTOP_STAGE \"${CMAKE_CURRENT_BINARY_DIR}/desktop-install\")
  set(PENTOVA_DESKTOP_DEST \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(PENTOVA_GAMES_DIR \"${PENTOVA_INSTALL_GAMESDIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/PentovaInstallDesktopEntry.cmake)
install(FILES ${PENTOVA_TRANSLATED_DESKTOP_DIR}/${PENTOVA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Exported from the executable's resources at build time (resources/).
foreach(size ${PENTOVA_ICON_SIZES})
  install(FILES ${PENTOVA_ICON_DIR}/${size}x${size}/pentova.png RENAME ${PENTOVA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Drawn for any size, and the one-colour outline desktops tint for panels and menus.
foreach(id ${PENTOVA_APP_ID} ${PENTOVA_APP_ID}.trainer)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${id}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${id}-symbolic.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps)
endforeach()

# Manual pages and the changelog are installed gzipped at maximum compression
# and without a time stamp, as Debian wants them.
set(_compressed)
function(pentova_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${PENTOVA_GZIP} ${source} ${output}
    DEPENDS ${source} VERBATIM)
  set(_compressed ${_compressed} ${output} PARENT_SCOPE)
endfunction()
file(GLOB _man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.6)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
foreach(page ${_man_pages})
  get_filename_component(_name ${page} NAME)
  pentova_gzip(${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${_name}.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${_name}.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
# Translated pages, as po4a wrote them into man/<language>/ (po/CMakeLists.txt).
foreach(lang ${PENTOVA_LANGUAGES})
  file(GLOB _pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/${lang}/*.6)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man/${lang})
  foreach(page ${_pages})
    get_filename_component(_name ${page} NAME)
    pentova_gzip(${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${lang}/${_name}.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${lang}/${_name}.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man6)
  endforeach()
endforeach()
# The changelog's newest entry must be the version being built.
file(STRINGS ${_package_dir}/changelog _first LIMIT_COUNT 1)
if(NOT _first MATCHES "^pentova \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "resources/package/changelog: the first entry is not version "
                      "${PROJECT_VERSION}; add an entry for it at the top")
endif()
pentova_gzip(${_package_dir}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_target(pentova_docs ALL DEPENDS ${_compressed})
add_dependencies(pentova_programs pentova_docs)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${_package_dir}/copyright
        DESTINATION ${_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pentova)
set(CPACK_PACKAGE_VENDOR "The Pentova developers")
set(CPACK_PACKAGE_CONTACT "The Pentova developers <pentova@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dice game: roll five dice and fill the score card")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES TRUE)  # the .rsrc section survives strip
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A single-player dice game for the desktop.\nRoll five dice up to three times a turn, hold any of them between rolls\nand enter the result in one of thirteen categories of the score card.")
# dpkg-shlibdeps reads the libraries off the binaries, with their versions;
# only the font the game draws with is named by hand. Without it, the
# libraries the programs link are listed here instead.
set(_font_package fonts-dejavu-core)
find_program(PENTOVA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PENTOVA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_font_package}")
else()
  # Packed relocations need glibc 2.36 (cmake/PentovaLinking.cmake).
  set(_libc libc6)
  if(PENTOVA_LEAN_PROGRAMS AND PENTOVA_HAVE_PACKED_RELOCS)
    set(_libc "libc6 (>= 2.36)")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "${_libc}, libstdc++6, libgcc-s1, libfreetype6, libwayland-client0, libwayland-cursor0, libxcb1, libxcb-shm0, libxcb-xkb1, libxkbcommon0, libxkbcommon-x11-0, libpng16-16, zlib1g, ${_font_package}")
endif()
# Opened at run time, only where they are wanted, so recommended rather than
# required: fontconfig finds fonts missing from their usual place; the SDL
# driver opens libSDL2 (2.26 added SDL_GetWindowSizeInPixels, which it
# calls), and its Xlib hints need libX11. SDL draws no title bar on Wayland;
# libdecor does, through a plugin it only recommends. Screen readers reach
# the game through libdbus, opened only where a session bus exists. HarfBuzz
# and FriBidi shape a line of a script whose letters join or run right to
# left, and a CJK font draws the Japanese DejaVu lacks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libfontconfig1, libsdl2-2.0-0 (>= 2.26.0), libx11-6, libdecor-0-plugin-1-cairo | libdecor-0-plugin-1, libdbus-1-3, libharfbuzz0b, libfribidi0, fonts-ipafont-gothic | fonts-noto-cjk")
include(CPack)
