# Install rules for the game and its desktop integration, and a Debian package
# through CPack (cpack -G DEB, or the 'package' target).
set(PENTOVA_APP_ID io.github.tarvish.pentova)
set(_desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)

if(TARGET pentova)
  install(TARGETS pentova RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${_desktop_dir}/${PENTOVA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop_dir}/${PENTOVA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Exported from the executable's resources at build time (resources/).
if(PENTOVA_ICON_16 AND PENTOVA_ICON_32)
  install(FILES ${PENTOVA_ICON_16} RENAME ${PENTOVA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/16x16/apps)
  install(FILES ${PENTOVA_ICON_32} RENAME ${PENTOVA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endif()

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
# The libraries the game loads, plus the font it draws with; dpkg-shlibdeps
# adds the exact versions when it is there.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, libfontconfig1, fonts-dejavu-core")
find_program(PENTOVA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PENTOVA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
