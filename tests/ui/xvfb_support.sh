# shellcheck shell=sh
# What the tests that run real programs on a virtual X server share. Sourced, not run:
#   here=$(cd "$(dirname "$0")" && pwd)
#   . "$here/xvfb_support.sh"
#   in_xvfb [--bus] "$0" "$@"

# Runs the calling script again on a virtual X server (1280x1024, 24 bits) and returns in that
# second run. With --bus, also on a session bus of its own that starts nothing but the
# accessibility bus, which AT-SPI needs; without, on no bus at all, so that an X11 program does not
# start one of its own that outlives it (as it does where dbus-x11 is installed).
in_xvfb() {
    [ -z "${ROTATIONSKURVE_IN_XVFB:-}" ] || return 0
    export ROTATIONSKURVE_IN_XVFB=1
    if [ "$1" = --bus ]; then
        shift
        exec "$(dirname "$0")/../support/own_session_bus.sh" \
            xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    fi
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
}

# Qt's accessibility bridge switched on, as with a screen reader running, on the X server.
with_accessibility() {
    export QT_QPA_PLATFORM=xcb
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Prints the id of the program's main window once it is shown; fails after 20 s.
main_window() {
    found=$(timeout 20 xdotool search --sync --onlyvisible \
        --name 'Messung der Rotationsgeschwindigkeiten' | head -n 1)
    [ -n "$found" ] || {
        echo "FAIL: the window did not appear" >&2
        return 1
    }
    echo "$found"
}
