#!/bin/sh
# The program beside a minimal Qt Widgets program that shows one empty window, and beside the
# declared form alone (startup_form: the form's widgets, look, scale and pictures, nothing of the
# program's own work), in one X server. Prints "name value" lines for run.sh's table.
# usage: side_by_side.sh BUILD_DIR [RUNS]
set -eu

build=$1
runs=${2:-15}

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

# Start-up, alternating the three so that all see the same load. Each round gives:
#   startup_ms  spawn to the first frame;
#   wall_ms     spawn to exit, quitting at that frame (the whole process);
#   cpu_ms      CPU of the whole process, every thread, over its first 2 s, staying on after
#               the frame, so that work put off until after it counts too;
#   key_ms      (the program only) the first frame to the frame that answers an arrow key.
# The ratios are medians of the rounds' ratios: the program against the minimal window and
# against the form alone.
# The program keeps its log store in a folder of its own, empty at every start.
export XDG_DATA_HOME="$work/data"
spawn="$build/bench/spawn_timed"
i=0
while [ "$i" -lt "$runs" ]; do
    rm -rf "$XDG_DATA_HOME"
    for program in minimal form window; do
        "$spawn" "$build/bench/startup_$program" >"$work/out" 2>/dev/null
        startup=$(field startup_ms <"$work/out")
        wall=$(field wall_ms <"$work/out")
        FIRST_FRAME_STAY=1 "$spawn" --cpu-window 2000 "$build/bench/startup_$program" \
            >"$work/out" 2>/dev/null
        cpu=$(field cpu_ms <"$work/out")
        echo "$startup $wall $cpu" >>"$work/$program"
    done
    FIRST_KEY=1 "$spawn" "$build/bench/startup_window" >"$work/out" 2>/dev/null
    field key_ms <"$work/out" >>"$work/key_ms"
    i=$((i + 1))
done
# column N of the program's lines: its median; and the median of the rounds' ratios.
column_median() {
    awk -v n="$2" '{ print $n }' "$work/$1" | median
}
# ratio_median N [YARDSTICK]: the program's column N over the yardstick's, minimal by default.
ratio_median() {
    paste -d ' ' "$work/window" "$work/${2:-minimal}" |
        awk -v n="$1" '{ printf "%.4f\n", $n / $(n + 3) }' | median
}
echo "startup_minimal_ms $(column_median minimal 1)"
echo "startup_window_ms $(column_median window 1)"
echo "startup_ratio $(ratio_median 1)"
echo "wall_minimal_ms $(column_median minimal 2)"
echo "wall_window_ms $(column_median window 2)"
echo "wall_ratio $(ratio_median 2)"
echo "cpu_minimal_ms $(column_median minimal 3)"
echo "cpu_window_ms $(column_median window 3)"
echo "cpu_ratio $(ratio_median 3)"
echo "startup_form_ms $(column_median form 1)"
echo "form_startup_ratio $(ratio_median 1 form)"
echo "wall_form_ms $(column_median form 2)"
echo "form_wall_ratio $(ratio_median 2 form)"
echo "cpu_form_ms $(column_median form 3)"
echo "form_cpu_ratio $(ratio_median 3 form)"
echo "first_key_ms $(median <"$work/key_ms")"
echo "first_key_max_ms $(sort -n "$work/key_ms" | tail -1)"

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

# The minimal program and the form alone, each shown and idle for a while, for their peak memory.
for program in minimal form; do
    FIRST_FRAME_STAY=1 "$build/bench/startup_$program" >/dev/null 2>&1 &
    pid=$!
    timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    sleep 2
    echo "${program}_vmhwm_kb $(status_kb "$pid" VmHWM)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
done
