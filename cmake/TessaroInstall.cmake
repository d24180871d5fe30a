# What `cmake --install` puts where: the program, its sound module, and what the desktop needs to
# list it (desktop entry, icons in the hicolor theme, AppStream metainfo).
include(GNUInstallDirs)

install(TARGETS tessaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program loads its sound module from ../lib/tessaro beside its own folder, whatever the
# distribution calls its library folder.
install(TARGETS tessaro_sound LIBRARY DESTINATION lib/tessaro)

# The desktop entry names the program by its full path, so it is written when the prefix is
# known: `cmake --install --prefix` may name another than the one configured. (A staging
# DESTDIR is not part of it: the entry names where the program will be.)
set(TESSARO_DESKTOP_ENTRY "${CMAKE_BINARY_DIR}/install/${TESSARO_APP_ID}.desktop")
install(CODE "
    set(TESSARO_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/resources/linux/tessaro.desktop.in\")
    set(TESSARO_DESKTOP_ENTRY \"${TESSARO_DESKTOP_ENTRY}\")
    set(TESSARO_APP_ID \"${TESSARO_APP_ID}\")
    set(TESSARO_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/WriteDesktopEntry.cmake\")
")
install(FILES ${TESSARO_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(resources/linux/tessaro.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/install/${TESSARO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${TESSARO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 22 24 32 48 64 128 256)
    install(FILES resources/icons/tessaro-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${TESSARO_APP_ID}.png)
endforeach()
install(FILES resources/icons/tessaro.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${TESSARO_APP_ID}.svg)

# `cpack -G DEB` in the build folder makes a Debian package of the same installation.
set(CPACK_PACKAGE_NAME tessaro)
set(CPACK_PACKAGE_VENDOR "Orvanta")
set(CPACK_PACKAGE_CONTACT "${TESSARO_SUPPORT_ADDRESS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Clipboard assistant: keeps what you copy and pastes it again")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
