#!/bin/sh
# Runs a command on a session bus of its own that can start the accessibility bus and nothing
# else: no document portal, which a GTK program (WebKitGTK's browser) would otherwise start on a
# desktop's bus, and which mounts a FUSE file system into the program's home. Its temporary
# folders are a scratch folder's, so anything mounted there is found and unmounted at the end,
# and any process still running on the bus (the accessibility bus's daemon, a browser's helper)
# is ended. Something left behind fails the run, after it is cleaned up.
# usage: own_session_bus.sh COMMAND [ARGUMENTS...]
set -eu

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rotationskurve-bus-XXXXXX")
mkdir "$scratch/services" "$scratch/tmp"
# Only the accessibility bus may be started on demand (AT-SPI's tests and Qt's bridge ask for it).
for service in /usr/share/dbus-1/services/org.a11y.Bus.service; do
    [ ! -f "$service" ] || cp "$service" "$scratch/services/"
done
cat >"$scratch/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$scratch</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$scratch/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF

# The mount points below the scratch folder, deepest first.
mounts_below() {
    awk -v top="$scratch/" 'index($5, top) == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# The processes that inherited the scratch folder as their temporary folder.
processes_on_bus() {
    grep -lzxF "TMPDIR=$scratch/tmp" /proc/[0-9]*/environ 2>/dev/null |
        sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p' || true
}

status=0
# Neither GTK nor GLib uses a portal when asked not to, even if one were there.
TMPDIR="$scratch/tmp" GTK_USE_PORTAL=0 \
    dbus-run-session --config-file="$scratch/session.conf" -- "$@" || status=$?

left=""
# The bus's own helpers end with the bus; give them a moment.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    left=$(processes_on_bus)
    [ -n "$left" ] || break
    sleep 0.5
done
if [ -n "$left" ]; then
    echo "own_session_bus: still running after the command: $(echo "$left" | while read -r p; do
        { tr '\0' ' ' <"/proc/$p/cmdline"; } 2>/dev/null | cut -c1-80
        echo
    done)" >&2
    # shellcheck disable=SC2086 # one argument per process
    kill -9 $left 2>/dev/null || true
    [ "$status" -ne 0 ] || status=1
fi
mounted=$(mounts_below)
if [ -n "$mounted" ]; then
    echo "own_session_bus: left mounted: $mounted" >&2
    for point in $mounted; do
        fusermount -uz "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
    done
    [ "$status" -ne 0 ] || status=1
fi
rm -rf "$scratch"
exit "$status"
