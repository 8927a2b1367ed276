#!/bin/sh
# Runs every benchmark of the default build, then the side-by-side figures, and prints a table
# of the figures against their targets. Fails if a helper fails, not if a target is missed.
set -eu
cd "$(dirname "$0")/.."
# Megabytes are 10^6 bytes throughout; /proc counts in units of 1024 bytes.
build=${BENCH_BUILD:-build/default}
web_build=${BENCH_WEB_BUILD:-build/web}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== model"
"$build/bench/model_bench"

echo "== the browser paint boxes' alpha check per flush"
"$build/bench/straight_alpha_bench"

echo "== window (offscreen, 1920 x 1080 screen)"
"$build/bench/window_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/window.json" --benchmark_out_format=json

# Runs a helper into a file, then shows it: a pipe into tee would hide the helper's failure.
keep() {
    out=$1
    shift
    "$@" >"$out"
    cat "$out"
}

# Median wall time in microseconds of one benchmark, from the JSON report (the CSV report takes
# only counters that every benchmark has).
median_us() {
    python3 -c 'import json, sys
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run["name"] == sys.argv[2] + "_median":
        print(run["real_time"])' "$work/window.json" "$1"
}

echo "== resident memory over 100000 timer ticks (offscreen)"
keep "$work/ticks" "$build/bench/tick_memory" 100000 2>/dev/null

echo "== side by side with a minimal Qt program and with the form alone (Xvfb)"
keep "$work/side" ./bench/side_by_side.sh "$build" 15

echo "== browser edition in headless Chromium; start-up also in Firefox ESR and WebKitGTK (Xvfb)"
keep "$work/web" xvfb-run -a -s "-screen 0 1280x1280x24" \
    node bench/web_figures.mjs "$web_build/rotationskurve.html" 7

value() {
    awk -v key="$1" '$1 == key { print $2 }' "$2"
}

tick_us=$(median_us BM_TimerTick/actual_pixels)
tick_fit_us=$(median_us BM_TimerTick/fit)
update_us=$(median_us BM_FullUpdate)
record_us=$(median_us BM_RecordIntoFullLog)
open_log_us=$(median_us BM_OpenFullLog)
# In the benchmark's own unit, milliseconds.
mass_step_ms=$(median_us BM_MassModelSliderStep/iterations:1/repeats:200/manual_time)
rss_1k=$(value rss_kb_after_1000 "$work/ticks")
rss_100k=$(value rss_kb_after_100000 "$work/ticks")
minimal_ms=$(value startup_minimal_ms "$work/side")
window_ms=$(value startup_window_ms "$work/side")
startup_ratio=$(value startup_ratio "$work/side")
wall_ratio=$(value wall_ratio "$work/side")
wall_minimal_ms=$(value wall_minimal_ms "$work/side")
wall_window_ms=$(value wall_window_ms "$work/side")
cpu_ratio=$(value cpu_ratio "$work/side")
cpu_minimal_ms=$(value cpu_minimal_ms "$work/side")
cpu_window_ms=$(value cpu_window_ms "$work/side")
first_key_ms=$(value first_key_ms "$work/side")
first_key_max_ms=$(value first_key_max_ms "$work/side")
idle=$(value idle_cpu_percent "$work/side")
program_kb=$(value program_vmhwm_kb "$work/side")
minimal_kb=$(value minimal_vmhwm_kb "$work/side")
form_ms=$(value startup_form_ms "$work/side")
form_startup_ratio=$(value form_startup_ratio "$work/side")
wall_form_ms=$(value wall_form_ms "$work/side")
form_wall_ratio=$(value form_wall_ratio "$work/side")
cpu_form_ms=$(value cpu_form_ms "$work/side")
form_cpu_ratio=$(value form_cpu_ratio "$work/side")
form_kb=$(value form_vmhwm_kb "$work/side")
web_bytes=$(value web_file_bytes "$work/web")
web_tick_us=$(value web_tick_median_us "$work/web")
web_idle=$(value web_idle_cpu_percent "$work/web")
five_hertz_idle=$(value five_hertz_idle_cpu_percent "$work/web")
web_idle_ratio=$(value web_idle_ratio "$work/web")
slider_frame_ms=$(value web_slider_frame_median_ms "$work/web")
slider_frame_p95_ms=$(value web_slider_frame_p95_ms "$work/web")
slider_step_ms=$(value web_slider_step_median_ms "$work/web")
bare_frame_ms=$(value bare_slider_frame_median_ms "$work/web")
slider_slow_ms=$(value web_slider_frame_slow_median_ms "$work/web")
bare_slow_ms=$(value bare_slider_frame_slow_median_ms "$work/web")

# row FIGURE MEASURED TARGET PASSED(awk condition over the numbers given after it) NUMBERS...
row() {
    figure=$1 measured=$2 target=$3 condition=$4
    shift 4
    verdict=$(awk -v a="${1:-}" -v b="${2:-}" "BEGIN { print (($condition) ? \"pass\" : \"FAIL\") }")
    printf '%-44s %-28s %-14s %s\n' "$figure" "$measured" "$target" "$verdict"
}

echo
printf '%-44s %-28s %-14s %s\n' "figure" "measured" "target" "result"
row "timer tick with repaint, 100 %, 1920x1080" "$tick_us us" "< 300 us" "a < 300" "$tick_us"
row "timer tick with repaint, fitted (150 %)" "$tick_fit_us us" "< 300 us" "a < 300" "$tick_fit_us"
printf '%-44s %-28s %-14s %s\n' "full update with repaint, fitted (median)" "$update_us us" \
    "-" "reference"
printf '%-44s %-28s %-14s %s\n' "recording into a full log, fitted (median)" "$record_us us" \
    "-" "reference"
printf '%-44s %-28s %-14s %s\n' "opening and closing a full log, fitted" "$open_log_us us" \
    "-" "reference"
row "mass model slider step, fitted (median)" \
    "$(awk -v m="$mass_step_ms" 'BEGIN { printf "%.1f ms", m }')" "< 16.7 ms" "a < 16.7" \
    "$mass_step_ms"
# Start-up against the minimal window: medians of 15 alternating pairs' ratios.
row "start-up CPU, whole process, first 2 s" \
    "$(awk -v r="$cpu_ratio" -v w="$cpu_window_ms" -v m="$cpu_minimal_ms" \
        'BEGIN { printf "%.2fx (%.0f / %.0f ms)", r, w, m }')" \
    "<= 1.5x" "a <= 1.5" "$cpu_ratio"
row "start-up wall, whole process" \
    "$(awk -v r="$wall_ratio" -v w="$wall_window_ms" -v m="$wall_minimal_ms" \
        'BEGIN { printf "%.2fx (%.0f / %.0f ms)", r, w, m }')" \
    "<= 1.3x" "a <= 1.3" "$wall_ratio"
row "start-up to first frame with readings" \
    "$(awk -v r="$startup_ratio" -v w="$window_ms" -v m="$minimal_ms" \
        'BEGIN { printf "%.2fx (%.0f / %.0f ms)", r, w, m }')" \
    "<= 1.4x" "a <= 1.4" "$startup_ratio"
row "first key answered after the first frame" "$first_key_ms ms (max $first_key_max_ms)" \
    "<= 50 ms" "a <= 50" "$first_key_ms"
row "CPU while idle with timer, 10 s, Xvfb, fitted" "$idle % of a core" "< 1 %" "a < 1" "$idle"
row "peak resident memory vs minimal program" \
    "$(awk -v p="$program_kb" -v m="$minimal_kb" \
        'BEGIN { printf "+%.1f MB (%.1f / %.1f)", (p - m) * 1.024e-3, p * 1.024e-3, m * 1.024e-3 }')" \
    "<= +15 MB" "(a - b) * 1.024e-3 <= 15" "$program_kb" "$minimal_kb"
# The program against the declared form alone (bench/startup_form), medians of the same rounds.
row "start-up CPU vs. the form alone" \
    "$(awk -v r="$form_cpu_ratio" -v w="$cpu_window_ms" -v f="$cpu_form_ms" \
        'BEGIN { printf "%.2fx (%.0f / %.0f ms)", r, w, f }')" \
    "<= 1.15x" "a <= 1.15" "$form_cpu_ratio"
row "start-up wall vs. the form alone" \
    "$(awk -v r="$form_wall_ratio" -v w="$wall_window_ms" -v f="$wall_form_ms" \
        'BEGIN { printf "%.2fx (%.0f / %.0f ms)", r, w, f }')" \
    "<= 1.15x" "a <= 1.15" "$form_wall_ratio"
row "first frame vs. the form alone" \
    "$(awk -v r="$form_startup_ratio" -v w="$window_ms" -v f="$form_ms" \
        'BEGIN { printf "%.2fx (%.0f / %.0f ms)", r, w, f }')" \
    "<= 1.15x" "a <= 1.15" "$form_startup_ratio"
row "peak resident memory vs. the form alone" \
    "$(awk -v p="$program_kb" -v f="$form_kb" \
        'BEGIN { printf "+%.1f MB (%.1f / %.1f)", (p - f) * 1.024e-3, p * 1.024e-3, f * 1.024e-3 }')" \
    "<= +5 MB" "(a - b) * 1.024e-3 <= 5" "$program_kb" "$form_kb"
row "resident memory, 100000 vs 1000 ticks" \
    "$(awk -v a="$rss_100k" -v b="$rss_1k" 'BEGIN { printf "%+.2f MB", (a - b) * 1.024e-3 }')" \
    "<= +1 MB" "(a - b) * 1.024e-3 <= 1" "$rss_100k" "$rss_1k"
row "browser: file size" "$(awk -v b="$web_bytes" 'BEGIN { printf "%.2f MB", b / 1e6 }')" \
    "<= 1.2 MB" "a <= 1.2e6" "$web_bytes"
# The first readings after a blank page's in each engine: web (Chromium), web_slow (Chromium at
# four times slower CPU), firefox, webkit; each with the parts of the start-up below it, as their
# starts and ends in ms from navigation (medians).
for engine in web:Chromium "web_slow:Chromium, CPU / 4" firefox:"Firefox ESR" webkit:WebKitGTK; do
    key=${engine%%:*}
    blank_ms=$(value "${key}_blank_ms" "$work/web")
    readings_ms=$(value "${key}_first_readings_ms" "$work/web")
    if [ "$key" = web_slow ]; then limit=1000; else limit=300; fi
    row "${engine#*:}: first readings vs. blank page" \
        "$(awk -v r="$readings_ms" -v b="$blank_ms" \
            'BEGIN { printf "+%.0f ms (%.0f / %.0f ms)", r - b, r, b }')" \
        "<= +$limit ms" "a - b <= $limit" "$readings_ms" "$blank_ms"
    for part in parsing compile fonts pictures program frame; do
        span=$(awk -v key="${key}_part_$part" \
            '$1 == key { print ($3 == "-" ? "not marked" : $2 " - " $3 " ms") }' "$work/web")
        printf '%-44s %-28s %-14s %s\n' "    $part" "$span" "-" "reference"
    done
done
row "browser: timer tick in the page (median)" "$web_tick_us us" "< 1000 us" "a < 1000" "$web_tick_us"
row "browser: CPU while idle, 10 s, all processes" \
    "$(awk -v r="$web_idle_ratio" -v p="$web_idle" -v b="$five_hertz_idle" \
        'BEGIN { printf "%.2fx (%.2f / %.2f %%)", r, p, b }')" \
    "<= 1.15x" "a <= 1.15" "$web_idle_ratio"
# A step of the mass model's slider at 150 %, with the frame that shows it, beside a bare page's
# slider that only writes its value; the handler alone and the tablet's figure for reference.
row "browser: mass model slider step with its frame" \
    "$(awk -v s="$slider_frame_ms" -v p="$slider_frame_p95_ms" -v b="$bare_frame_ms" \
        'BEGIN { printf "%.1f ms (p95 %.1f, bare %.1f)", s, p, b }')" \
    "< 16.7 ms" "a < 16.7" "$slider_frame_ms"
printf '%-44s %-28s %-14s %s\n' "    the input handler alone" "$slider_step_ms ms" "-" "reference"
printf '%-44s %-28s %-14s %s\n' "    with its frame, CPU / 4" \
    "$(awk -v s="$slider_slow_ms" -v b="$bare_slow_ms" 'BEGIN { printf "%.1f ms (bare %.1f)", s, b }')" \
    "-" "reference"
