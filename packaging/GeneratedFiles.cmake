# The desktop entry, the AppStream metainfo and the Debian copyright file, filled in with the
# publishing settings of the top-level CMakeLists.txt. Included by Packaging.cmake and by the
# install tests, which are configured before it.

# SPDX name of the program's licence; COPYING holds its text.
set(ROTATIONSKURVE_LICENSE GPL-3.0-or-later)

# Desktops find the entry and the metainfo by the application id in their file names.
set(ROTATIONSKURVE_DESKTOP_ENTRY ${PROJECT_BINARY_DIR}/packaging/${ROTATIONSKURVE_APP_ID}.desktop)
set(ROTATIONSKURVE_METAINFO ${PROJECT_BINARY_DIR}/packaging/${ROTATIONSKURVE_APP_ID}.metainfo.xml)
set(ROTATIONSKURVE_COPYRIGHT ${PROJECT_BINARY_DIR}/packaging/copyright)

configure_file(${CMAKE_CURRENT_LIST_DIR}/rotationskurve.desktop ${ROTATIONSKURVE_DESKTOP_ENTRY}
               COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/rotationskurve.metainfo.xml.in
               ${ROTATIONSKURVE_METAINFO} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${ROTATIONSKURVE_COPYRIGHT} @ONLY)
