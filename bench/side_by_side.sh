#!/bin/sh
# The program beside a minimal Qt Widgets program that shows one empty window, in one X server.
# Prints "name value" lines for run.sh's table.
# usage: side_by_side.sh BUILD_DIR [RUNS]
set -eu

build=$1
runs=${2:-7}

if [ -z "${ROTATIONSKURVE_IN_XVFB:-}" ]; then
    ROTATIONSKURVE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
unset QT_QPA_PLATFORM

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

field() {
    awk -v key="$1" '$1 == key { print $2 }'
}

# Start-up to the first frame, alternating the two so that both see the same load.
i=0
while [ "$i" -lt "$runs" ]; do
    "$build/bench/spawn_timed" "$build/bench/startup_minimal" >"$work/out" 2>/dev/null
    field startup_ms <"$work/out" >>"$work/minimal_ms"
    "$build/bench/spawn_timed" "$build/bench/startup_window" >"$work/out" 2>/dev/null
    field startup_ms <"$work/out" >>"$work/window_ms"
    i=$((i + 1))
done
minimal_ms=$(median <"$work/minimal_ms")
window_ms=$(median <"$work/window_ms")
echo "startup_minimal_ms $minimal_ms"
echo "startup_window_ms $window_ms"

status_kb() {
    awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"
}

cpu_ticks() {
    # utime and stime; the command name in field 2 has no spaces here.
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# The real program, idle with its timer running.
"$build/rotationskurve" 2>/dev/null &
pid=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
sleep 1
before=$(cpu_ticks "$pid")
sleep 10
after=$(cpu_ticks "$pid")
hz=$(getconf CLK_TCK)
echo "idle_cpu_percent $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }')"
echo "program_vmhwm_kb $(status_kb "$pid" VmHWM)"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# The minimal program, shown and idle for a while, for its peak memory.
FIRST_FRAME_STAY=1 "$build/bench/startup_minimal" >/dev/null 2>&1 &
pid=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
sleep 2
echo "minimal_vmhwm_kb $(status_kb "$pid" VmHWM)"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
