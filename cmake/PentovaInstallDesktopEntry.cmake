# Install-time step: the desktop entry with Exec naming the program under the
# prefix being installed to (a package's, or cmake --install --prefix).
file(READ ${PENTOVA_DESKTOP_SOURCE} _entry)
string(REGEX REPLACE "\nExec=([^\n/]+)" "\nExec=${CMAKE_INSTALL_PREFIX}/${PENTOVA_GAMES_DIR}/\\1"
       _entry "${_entry}")
get_filename_component(_name ${PENTOVA_DESKTOP_SOURCE} NAME)
file(WRITE ${PENTOVA_DESKTOP_STAGE}/${_name} "${_entry}")
file(INSTALL ${PENTOVA_DESKTOP_STAGE}/${_name}
     DESTINATION ${CMAKE_INSTALL_PREFIX}/${PENTOVA_DESKTOP_DEST})
