#!/bin/sh
# Runs a test program on a virtual X server with a session bus and Qt's accessibility bridge
# switched on, as with a screen reader running.
# usage: accessible_under_xvfb.sh PROGRAM [ARGUMENTS...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb_support.sh
. "$here/xvfb_support.sh"
in_xvfb --bus "$0" "$@"
# Qt's bridge switches on once the accessibility bus is there; a screen reader starts it, here
# this call does.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
# A listener for every event a screen reader listens to: only events someone listens to are
# sent. Debian's python has pyatspi; another python3 first on the PATH may not.
/usr/bin/python3 "$here/atspi_listener.py" &
listener=$!
trap 'kill "$listener" 2>/dev/null || true' EXIT
sleep 1
with_accessibility
"$@"
