#!/bin/sh
# The program started with no display and no platform chosen: it says so in one line, names how
# to run it in a virtual display, and fails, before Qt prints its own plugin message. --help and
# --version work without one.
set -u
program=$1
output=$(env -i "$program" 2>&1)
status=$?
fail() {
    echo "FAIL: $1" >&2
    printf '%s\n' "--- output ---" "$output" >&2
    exit 1
}
[ "$status" -ne 0 ] || fail "exit status 0"
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "not one line"
case $output in
*'xvfb-run -s "-screen 0 1280x1024x24" ./build.sh run'*) ;;
*) fail "the way to run it is not named" ;;
esac
case $output in
*qt.qpa* | *plugin*) fail "Qt's own message came first" ;;
esac
# --help and --version need no display.
for option in --help --version; do
    printed=$(env -i "$program" "$option" 2>&1) || fail "$option ended with $? without a display"
    case $option:$printed in
    --help:Aufruf:*--version*) ;;
    --version:"rotationskurve "[0-9]*) ;;
    *)
        output=$printed
        fail "$option printed something else"
        ;;
    esac
done
echo "ok: $output"
