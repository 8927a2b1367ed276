# The desktop entry and the AppStream metainfo, filled in with the publishing settings of the
# top-level CMakeLists.txt. Included by Packaging.cmake and by the install tests, which are
# configured before it.

# Desktops find the entry and the metainfo by the application id in their file names.
set(ROTATIONSKURVE_DESKTOP_ENTRY ${PROJECT_BINARY_DIR}/packaging/${ROTATIONSKURVE_APP_ID}.desktop)
set(ROTATIONSKURVE_METAINFO ${PROJECT_BINARY_DIR}/packaging/${ROTATIONSKURVE_APP_ID}.metainfo.xml)

configure_file(${CMAKE_CURRENT_LIST_DIR}/rotationskurve.desktop ${ROTATIONSKURVE_DESKTOP_ENTRY}
               COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/rotationskurve.metainfo.xml.in
               ${ROTATIONSKURVE_METAINFO} @ONLY)
