# The desktop entry and the metainfo file, named after the application id. Included by
# Packaging.cmake and by the install tests, which are configured before it.

# The desktop entry, the metainfo file and the window's identity on the desktop share this id.
set(ROTATIONSKURVE_APP_ID org.example.rotationskurve)

# Software centres only show screenshots from a web address; point this at the published
# docs/screenshot.png.
set(ROTATIONSKURVE_SCREENSHOT_URL "https://example.org/rotationskurve/screenshot.png"
    CACHE STRING "Web address of docs/screenshot.png, named in the AppStream metainfo")

set(ROTATIONSKURVE_DESKTOP_ENTRY ${CMAKE_CURRENT_LIST_DIR}/${ROTATIONSKURVE_APP_ID}.desktop)
set(ROTATIONSKURVE_METAINFO ${PROJECT_BINARY_DIR}/packaging/${ROTATIONSKURVE_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ROTATIONSKURVE_APP_ID}.metainfo.xml.in
               ${ROTATIONSKURVE_METAINFO} @ONLY)
