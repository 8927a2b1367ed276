# Writes an offscreen platform configuration with one screen of the given logical size and
# device pixel ratio, for QT_QPA_PLATFORM=offscreen:configfile=...; sets OUT to its path.
function(rotationskurve_screen_config name width height ratio out)
    set(SCREEN_NAME "${name}")
    set(SCREEN_WIDTH "${width}")
    set(SCREEN_HEIGHT "${height}")
    set(SCREEN_DPR "${ratio}")
    set(config "${CMAKE_CURRENT_BINARY_DIR}/${name}.json")
    configure_file("${PROJECT_SOURCE_DIR}/tests/support/screen.json.in" "${config}" @ONLY)
    set(${out} "${config}" PARENT_SCOPE)
endfunction()
