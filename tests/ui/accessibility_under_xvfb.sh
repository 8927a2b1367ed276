#!/bin/sh
# The real program under a virtual X server with a session bus and accessibility switched on;
# accessibility_check.py reads it over AT-SPI like a screen reader and steps it with xdotool.
# usage: accessibility_under_xvfb.sh PATH_TO_PROGRAM
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb_support.sh
. "$here/xvfb_support.sh"
in_xvfb --bus "$0" "$@"

program=$1
with_accessibility
# The expected texts are written with ".".
export LC_ALL=C.UTF-8
# A data folder of its own: the log's store of a real run must neither be offered here nor be
# overwritten.
data=$(mktemp -d)
export XDG_DATA_HOME="$data"

"$program" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

window=$(main_window)
# Without a window manager the keyboard goes where the X focus is put.
xdotool windowfocus --sync "$window"

# Debian's python has pyatspi; another python3 first on the PATH may not.
/usr/bin/python3 "$here/accessibility_check.py"
