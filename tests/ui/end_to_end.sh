#!/bin/sh
# Starts the real program in a virtual X server, looks at it, clicks it like a user and ends it.
# usage: end_to_end.sh PATH_TO_PROGRAM
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb_support.sh
. "$here/xvfb_support.sh"
in_xvfb "$0" "$@"

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
# A data folder of its own: the log's store of a real run must not be offered here.
export XDG_DATA_HOME="$work/data"

fail() {
    echo "FAIL: $*" >&2
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Colour of one screen pixel as "r,g,b".
pixel() {
    convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# Number of dark pixels inside a rectangle: text in an edit.
dark_pixels() {
    convert "$work/screen.png" -crop "$1" +repage -colorspace gray -threshold 50% -negate \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

screenshot() {
    sleep 0.5
    import -window root "$work/screen.png"
}

"$program" &
pid=$!

window=$(main_window) || fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
# Without a window manager the window keeps its own position; everything below is relative to it.
wx=$X
wy=$Y
echo "window at $wx,$wy size ${WIDTH}x$HEIGHT"
# The classic look at 100 %, so that the positions below are the form's own; the window starts
# fitted to its size.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+1

screenshot
[ "$(pixel $((wx + 308)) $((wy + 105)))" = "255,0,0" ] || fail "no beam spot at column 308"
[ "$(pixel $((wx + 318)) $((wy + 105)))" != "255,0,0" ] || fail "spot too wide at start"
for edit in "45x18+$((wx + 794 + 114))+$((wy + 58))" "77x18+$((wx + 794 + 8 + 58))+$((wy + 200 + 232 + 37))"; do
    [ "$(dark_pixels "$edit")" -gt 10 ] || fail "an edit is empty: $edit"
done

# The right arrow of the up-down control.
xdotool mousemove $((wx + 794 + 32 + 55)) $((wy + 60 + 8)) click 1
screenshot
[ "$(pixel $((wx + 317)) $((wy + 105)))" = "255,0,0" ] || fail "the spot did not move to column 317"
[ "$(pixel $((wx + 300)) $((wy + 105)))" != "255,0,0" ] || fail "the old spot is still there"

# "Ende"
xdotool mousemove $((wx + 794 + 72 + 36)) $((wy + 600 + 64 + 12)) click 1
status=0
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after \"Ende\""
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "end-to-end: ok"
