#!/bin/sh
# The real program started as a class's task (--aufgabe) under a virtual X server, read over
# AT-SPI by task_start_check.py; then an unknown option, which must be refused in German with
# exit code 2, and --help, which prints the usage and ends with 0.
# usage: task_start_under_xvfb.sh PATH_TO_PROGRAM
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb_support.sh
. "$here/xvfb_support.sh"
in_xvfb --bus "$0" "$@"

program=$1
with_accessibility
export LC_ALL=C.UTF-8

status=0
error=$("$program" --aufgbe 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: an unknown option ended with $status, not 2" >&2; exit 1; }
case $error in
*"unbekannte Option"*"Aufruf: rotationskurve [--aufgabe] [--lehrer]"*) ;;
*) echo "FAIL: no German usage line for an unknown option: $error" >&2; exit 1 ;;
esac

help=$("$program" --help 2>/dev/null) || { echo "FAIL: --help did not end with 0" >&2; exit 1; }
case $help in
"Aufruf: rotationskurve [--aufgabe] [--lehrer]"*"--aufgabe"*"--lehrer"*) ;;
*) echo "FAIL: --help printed no usage: $help" >&2; exit 1 ;;
esac

"$program" --aufgabe 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
main_window >/dev/null

# Debian's python has pyatspi; another python3 first on the PATH may not.
/usr/bin/python3 "$here/task_start_check.py"
