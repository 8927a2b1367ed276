#!/bin/sh
# The session bus that the tests of real programs run on: it starts the accessibility bus when
# asked, never a document portal, and a process that outlives the command fails the run and is
# ended.
# usage: own_session_bus_test.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bus="$here/own_session_bus.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck disable=SC2016 # expanded inside the bus's shell
"$bus" sh -c '
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Documents \
        /org/freedesktop/portal/documents org.freedesktop.portal.Documents.GetMountPoint \
        >/dev/null 2>&1 && { echo "the document portal started" >&2; exit 1; }
    if [ -f /usr/share/dbus-1/services/org.a11y.Bus.service ]; then
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null || { echo "no accessibility bus" >&2; exit 1; }
    fi
    case "$DBUS_SESSION_BUS_ADDRESS" in unix:*) ;; *) exit 1 ;; esac
' || fail "the bus started a portal, or not the accessibility bus"

# A command's failure is the run's.
if "$bus" false; then fail "a failed command passed"; fi

# Something still running on the bus afterwards fails the run and does not survive it.
marker=$(mktemp)
if "$bus" sh -c "sleep 300 & echo \$! >'$marker'" 2>/dev/null; then
    fail "a process left running passed"
fi
left=$(cat "$marker")
rm -f "$marker"
[ -n "$left" ] || fail "the process was not started"
sleep 0.2
# Ended, or ended and not yet reaped by whoever inherited it.
state=$(sed 's/.*) //' "/proc/$left/stat" 2>/dev/null | cut -d' ' -f1)
[ -z "$state" ] || [ "$state" = Z ] || fail "process $left was left running ($state)"
echo "PASS"
