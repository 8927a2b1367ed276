#!/bin/sh
# The real program keeps its log across a kill: rows recorded with the key M, the program killed
# with SIGKILL, started again: it offers the rows back, and they are there. SIGTERM, SIGHUP and
# SIGINT end it at once with status 0 and no question, the rows in the store. Two windows on one
# login, both killed, lose nothing: the next start offers each one's rows, newest first. On a
# full disk, a window writes its entry only once it has its lock, and a second window never
# offers the first one's rows while it runs.
# usage: store_end_to_end.sh PATH_TO_PROGRAM
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xvfb_support.sh
. "$here/xvfb_support.sh"
in_xvfb "$0" "$@"

program=$1
part=${2:-}
if [ -z "$part" ]; then
    # The full disk's part runs first, in a mount namespace of its own with a small tmpfs as the
    # data folder (unshare needs no root); a refused namespace fails the test.
    full=$(mktemp -d)
    unshare -rm sh -c 'mount -t tmpfs -o size=2m tmpfs "$1" && exec "$2" "$3" --full-disk "$1"' \
        sh "$full" "$0" "$program" || {
        rmdir "$full"
        exit 1
    }
    rmdir "$full"
fi
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
# A data folder of the test's own, so no real store is touched.
export XDG_DATA_HOME="$work/data"
[ "$part" != --full-disk ] || XDG_DATA_HOME=$3
folder="$XDG_DATA_HOME/rotationskurve"

# The store's entries, one a line.
entries() {
    find "$folder" -maxdepth 1 -name 'messprotokoll-sicherung*.csv' 2>/dev/null
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start() {
    "$program" 2>>"$work/stderr" &
    pid=$!
    # A window of its own where another is open already; a loaded machine may take a while.
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name 'Messung der Rotationsgeschwindigkeiten' |
            grep -vx "${1:-none}" | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        xdotool search --name "." getwindowname %@ >&2 || true
        cat "$work/stderr" >&2
        fail "the window did not appear"
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.3
}

# Waits up to 10 s for a question whose title holds $1 and answers it with the keys $2...; fails
# if none comes. Without a window manager the question gets the keyboard only when given it.
answer() {
    title=$1
    shift
    for _ in 1 2 3; do
        found=$(timeout 10 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
        [ -n "$found" ] || break
        sleep 0.3
        if xdotool windowfocus --sync "$found" 2>/dev/null; then
            xdotool key "$@"
            sleep 0.5
            return 0
        fi
    done
    xdotool search --name "." getwindowname %@ >&2 || true
    fail "no question \"$title\""
}

# Waits up to 5 s for the program to end and checks its status.
ended_with() {
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end ($1)"
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq "$2" ] || fail "the program ended with status $status ($1)"
}

# The positions in the entry $1, or in the store's only entry, in order, on one line.
stored_positions() {
    entry=${1:-$(entries)}
    [ "$(printf '%s\n' "$entry" | wc -l)" -eq 1 ] || fail "not one entry: $entry"
    sed -n '3,$p' "$entry" | cut -c1-2 | tr -d ',;' | sort -n | tr '\n' ' '
}

if [ "$part" = --full-disk ]; then
    # A full disk: window A's start makes no lock, its first row can't be kept, and it says so.
    mkdir -p "$folder"
    dd if=/dev/zero of="$XDG_DATA_HOME/filler" bs=64k 2>/dev/null || true
    start
    pid_a=$pid window_a=$window
    xdotool key --window "$window" m
    answer 'Sicherung nicht möglich' Return
    [ -z "$(entries)" ] || fail "an entry was written on the full disk: $(entries)"
    [ -z "$(find "$folder" -name '*.lock')" ] || fail "a lock on the full disk"
    # Space again: the next rows go into A's entry, under its lock.
    rm "$XDG_DATA_HOME/filler"
    xdotool key --window "$window" Right m Right m
    sleep 0.5
    [ "$(stored_positions)" = "18 19 20 " ] || fail "A's rows are not in its entry: $(entries)"
    entry=$(entries)
    lock="${entry%.csv}.lock"
    [ -f "$lock" ] || fail "A's entry $entry has no lock"
    # Window B on the same folder while A runs: no question about A's rows.
    start "$window_a"
    pid_b=$pid
    found=$(timeout 3 xdotool search --sync --onlyvisible \
        --name 'Messprotokoll wiederherstellen' || true)
    [ -z "$found" ] || fail "B offered A's live entry, where \"Verwerfen\" would delete it"
    kill -KILL "$pid_a" "$pid_b"
    pid=$pid_b
    ended_with "SIGKILL B" 137
    pid=$pid_a
    ended_with "SIGKILL A" 137
    # Once A is gone, its three rows are offered.
    start
    answer 'Messprotokoll wiederherstellen' Return
    sleep 0.5
    [ "$(stored_positions)" = "18 19 20 " ] || fail "A's rows were not restored: $(entries)"
    kill -TERM "$pid"
    ended_with "SIGTERM after the full disk" 0
    echo "store on a full disk: ok"
    exit 0
fi

# Three rows (positions 18, 19, 20 from the start at 18), then a kill with no warning at all.
start
xdotool key --window "$window" m Right m Right m
sleep 0.5
[ "$(stored_positions)" = "18 19 20 " ] ||
    fail "the store does not hold the three rows: $(entries)"
kill -KILL "$pid"
ended_with SIGKILL 137

# The next start offers them after its first frame; Return restores.
start
answer 'Messprotokoll wiederherstellen' Return
# They are back and unsaved: "Ende" asks about them; "Abbrechen" (Escape) keeps them.
# "Ende" by the keyboard: the telescope control has the focus, and "Ende" is the last control
# in the tab order before it; a question closed by Escape gives the focus back to "Ende".
ende() {
    xdotool key --window "$window" "$@" space
}
ende shift+Tab
answer 'Messwerte speichern' Escape
sleep 0.3
[ "$(stored_positions)" = "18 19 20 " ] ||
    fail "the restored rows are not in the store: $(entries)"
# "Verwerfen" ends with status 0 and empties the store.
ende
answer 'Messwerte speichern' Tab space
ended_with "Ende, Verwerfen" 0
[ -z "$(entries)" ] || fail "\"Verwerfen\" at the end left the store"

# A restore declined empties the store too.
start
xdotool key --window "$window" m
sleep 0.3
kill -KILL "$pid"
ended_with SIGKILL 137
start
answer 'Messprotokoll wiederherstellen' Tab space
sleep 0.5
[ -z "$(entries)" ] || fail "\"Verwerfen\" left the store"
kill -TERM "$pid"
ended_with "SIGTERM with an empty log" 0

for signal in TERM HUP INT; do
    rm -rf "$XDG_DATA_HOME"
    start
    xdotool key --window "$window" m Left m
    sleep 0.5
    # With unsaved rows, a close would ask; a signal ends at once.
    kill -"$signal" "$pid"
    ended_with "SIG$signal" 0
    [ "$(stored_positions)" = "17 18 " ] ||
        fail "SIG$signal: the store does not hold the rows"
done
# Two windows on one login: neither offers the other's rows while it runs. A records three
# rows, B two a second later; both are killed.
rm -rf "$XDG_DATA_HOME"
start
pid_a=$pid window_a=$window
xdotool key --window "$window" m Right m Right m
sleep 1.5
start "$window_a"
pid_b=$pid
xdotool key --window "$window" m Left m
sleep 0.5
found=$(timeout 2 xdotool search --sync --onlyvisible --name 'Messprotokoll wiederherstellen' || true)
[ -z "$found" ] || fail "B was offered the rows of A, which still runs"
[ "$(entries | wc -l)" -eq 2 ] || fail "not two entries: $(entries)"
entry_a="" entry_b=""
for entry in $(entries); do
    case $(stored_positions "$entry") in
    "18 19 20 ") entry_a=$entry ;;
    "17 18 ") entry_b=$entry ;;
    esac
done
if [ -z "$entry_a" ] || [ -z "$entry_b" ]; then
    fail "A's and B's rows are not each in an entry: $(entries)"
fi
kill -KILL "$pid_a" "$pid_b"
pid=$pid_a
ended_with "SIGKILL A" 137
pid=$pid_b
ended_with "SIGKILL B" 137

# The next start asks about B's rows first, the newer: "Verwerfen" drops them alone. Then
# A's: restored into the new window's entry, the old one gone. No third question.
start
answer 'Messprotokoll wiederherstellen' Tab space
[ ! -e "$entry_b" ] || fail "\"Verwerfen\" left B's entry, the newer one"
[ -e "$entry_a" ] || fail "\"Verwerfen\" on B's rows took A's"
answer 'Messprotokoll wiederherstellen' Return
sleep 0.5
[ ! -e "$entry_a" ] || fail "A's restored entry stayed beside the new one"
[ "$(stored_positions)" = "18 19 20 " ] || fail "the new window does not hold A's rows"
found=$(timeout 2 xdotool search --sync --onlyvisible --name 'Messprotokoll wiederherstellen' || true)
[ -z "$found" ] || fail "a third question"
kill -TERM "$pid"
ended_with "SIGTERM after the restore" 0
echo "store end-to-end: ok"
