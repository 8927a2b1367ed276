# Installation the way Linux desktops expect it, and the Debian package built from it by CPack.
include(GNUInstallDirs)

include(${CMAKE_CURRENT_LIST_DIR}/GeneratedFiles.cmake)

install(TARGETS rotationskurve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ROTATIONSKURVE_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ROTATIONSKURVE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The same pictures the window shows as its icon, so menu, dock and title bar agree.
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME rotationskurve.png)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME rotationskurve.png)
# share/doc/rotationskurve/copyright, where Debian looks for a package's licence.
install(FILES ${ROTATIONSKURVE_COPYRIGHT} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME rotationskurve)
set(CPACK_PACKAGE_VENDOR "The Rotationskurve developers")
set(CPACK_PACKAGE_HOMEPAGE_URL ${ROTATIONSKURVE_HOMEPAGE_URL})
# GPL-3.0-or-later: the text for generators that show a licence; a .deb carries the copyright file.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching simulation: rotation curve of galaxy NGC3198 by radio telescope")
# CPack puts the summary on the first line and indents this text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Students point a simulated radio telescope at 57 positions along the major
axis of the spiral galaxy NGC3198, read the Doppler-shifted frequency of the
21 cm hydrogen line and the rotation velocity it gives, and watch a noisy
receiver spectrum. The rotation curve stays flat far beyond the visible disc.
The user interface is German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ROTATIONSKURVE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links come from dpkg-shlibdeps (the X11 platform plugin ships with
# libqt6gui6); what it loads at run time does not: the font that keeps every label inside its box.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Wayland sessions run it natively with the Wayland plugin; X11 through XWayland works without.
# Qt's German texts make the save dialog German; without them it is English but works.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
include(CPack)
