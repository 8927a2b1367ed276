#!/bin/sh
# The real program under a virtual X server with a session bus and accessibility switched on;
# accessibility_check.py reads it over AT-SPI like a screen reader and steps it with xdotool.
# usage: accessibility_under_xvfb.sh PATH_TO_PROGRAM
set -eu

here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ROTATIONSKURVE_IN_XVFB:-}" ]; then
    ROTATIONSKURVE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" \
        dbus-run-session -- "$0" "$@"
fi

program=$1
unset QT_QPA_PLATFORM
# The expected texts are written with ".".
export LC_ALL=C.UTF-8
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# A data folder of its own: the log's store of a real run must neither be offered here nor be
# overwritten.
data=$(mktemp -d)
export XDG_DATA_HOME="$data"

"$program" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Messung der Rotationsgeschwindigkeiten' |
    head -n 1)
[ -n "$window" ] || { echo "FAIL: the window did not appear" >&2; exit 1; }
# Without a window manager the keyboard goes where the X focus is put.
xdotool windowfocus --sync "$window"

# Debian's python has pyatspi; another python3 first on the PATH may not.
/usr/bin/python3 "$here/accessibility_check.py"
