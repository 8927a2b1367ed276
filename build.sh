#!/bin/sh
# The one entry point: ./build.sh deps | build | web | test | fuzz [seconds] | run | bench | pictures | screenshot | package | lint
set -eu
cd "$(dirname "$0")"

PACKAGES="g++ cmake ninja-build pkg-config git
libgtest-dev libgmock-dev libbenchmark-dev
emscripten nodejs googletest python3 fonttools python3-brotli webp
chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
fonts-liberation2 fonts-dejavu-core fontconfig
xvfb xauth xdotool x11-apps imagemagick
dbus-daemon dbus-x11 at-spi2-core python3-pyatspi
desktop-file-utils appstream dpkg-dev file
clang-format clang-tidy cppcheck ccache strace
clang libclang-rt-14-dev llvm-14
poppler-utils libeigen3-dev"

JOBS=$(nproc 2>/dev/null || echo 2)

deps() {
    missing=""
    # Callers may narrow the list: PACKAGES="..." deps
    for p in $PACKAGES; do
        if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
            missing="$missing $p"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || {
            echo "Missing packages:$missing; run this as root or install sudo." >&2
            exit 1
        }
        sudo=sudo
    fi
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

# The browser drivers, exactly as locked, for the browser tests and figures: playwright-core for
# Debian's chromium, puppeteer-core for firefox-esr, selenium-webdriver for WebKitGTK's WebDriver.
# None of them may fetch a browser or a driver of its own.
node_deps() {
    if ! command -v npm >/dev/null; then
        PACKAGES="npm" deps
    fi
    if [ ! -f node_modules/.package-lock.json ] ||
        [ -n "$(find package-lock.json -newer node_modules/.package-lock.json)" ]; then
        PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
    fi
}

build_preset() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$JOBS"
}

build() { build_preset default; }

run_tests() {
    ctest --preset "$1" -j "$JOBS"
}

# The browser edition, built with emscripten: the page, the tests of the toolkit-free code (model
# and form) under node, and the page's tests in headless Chromium. The preset sets NODE_PATH,
# which emscripten's JavaScript optimizer needs to find Debian's acorn. Debian ships emscripten's
# system libraries prebuilt in its cache, so no EM_CACHE is needed, as root or not.
web_tests() {
    node_deps
    build_preset web
    run_tests web
}

# The whole suite once more with AddressSanitizer and UndefinedBehaviorSanitizer; any report
# fails the run.
sanitized_tests() {
    build_preset sanitize
    ASAN_OPTIONS="detect_leaks=1" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer-suppressions.txt:print_suppressions=0" \
        run_tests sanitize
}

# The model's readers of outside text under libFuzzer (the "fuzz" preset: the model alone, built
# by Debian's clang with AddressSanitizer and UndefinedBehaviorSanitizer), each target for $1
# seconds from the committed seeds; a crash or a broken property fails the run and leaves the
# input in build/fuzz/. Prints each target's executions per second, and the lines of the readers
# that its corpus reaches, replayed through a coverage build.
fuzz() {
    seconds=${1:-60}
    build_preset fuzz
    out=build/fuzz/runs
    mkdir -p "$out"
    for target in import store; do
        corpus=build/fuzz/corpus/$target
        mkdir -p "$corpus"
        log=$out/$target.log
        ./build/fuzz/tests/fuzz/${target}_fuzzer -max_total_time="$seconds" -max_len=16384 \
            -timeout=10 -print_final_stats=1 -artifact_prefix="$out/$target-" \
            "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1 || {
            tail -n 40 "$log" >&2
            echo "fuzz: $target failed; the input is in $out/" >&2
            exit 1
        }
        rm -f "$out/$target.profraw"
        LLVM_PROFILE_FILE="$out/$target.profraw" \
            "./build/fuzz/tests/fuzz/${target}_coverage" -runs=0 "$corpus" \
            "tests/fuzz/corpus/$target" >/dev/null 2>&1
        llvm-profdata-14 merge -sparse "$out/$target.profraw" -o "$out/$target.profdata"
        awk -v target="$target" '
            /^Done [0-9]+ runs/ { runs = $2 }
            /stat::average_exec_per_sec/ { speed = $2 }
            END { printf "fuzz: %s, %d inputs, %d a second\n", target, runs, speed }' "$log"
        llvm-cov-14 report "./build/fuzz/tests/fuzz/${target}_coverage" \
            -instr-profile="$out/$target.profdata" |
            grep -E '^(Filename|model/(log_import|log_store_text|decimal_text|student_velocity)\.cpp)'
    done
}

# clang-format and cppcheck read every tracked C++ file; clang-tidy only those of the desktop
# build's compile database (the browser edition's files need emscripten's headers), never the
# generated ones under build/. Any finding, or a tool that is missing or crashes, fails the run.
# clang-tidy's clean results are kept outside the clone (tools/clang_tidy_cached.py).
lint() {
    for tool in clang-format clang-tidy cppcheck python3; do
        command -v "$tool" >/dev/null || {
            echo "lint: $tool is missing; ./build.sh deps installs it" >&2
            exit 1
        }
    done
    cmake --preset default >/dev/null
    # The sources include moc and uic output.
    cmake --build --preset default --target autogen >/dev/null
    sources=$(git ls-files '*.cpp' '*.h')
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $sources

    # The database's own spelling of each tracked file it compiles.
    tidy_files=$(git ls-files '*.cpp' | python3 -c 'import json, os, sys
here = os.path.realpath(".")
tracked = {os.path.join(here, line.strip()) for line in sys.stdin}
names = {os.path.normpath(os.path.join(e["directory"], e["file"]))
         for e in json.load(open(sys.argv[1]))}
print("\n".join(sorted(n for n in names if os.path.realpath(n) in tracked)))' \
        build/default/compile_commands.json)
    [ -n "$tidy_files" ] || {
        echo "lint: build/default/compile_commands.json names no tracked source" >&2
        exit 1
    }
    header_dirs=$(git ls-files '*.h' | sed -n 's|/.*||p' | sort -u | paste -sd '|' -)
    # Findings count as errors (.clang-tidy); a source's clean result is reused only while its
    # preprocessed input, its flags, the configuration and the tool are unchanged.
    # shellcheck disable=SC2086 # one argument per file
    python3 tools/clang_tidy_cached.py -p build/default -j "$JOBS" --header-dirs "$header_dirs" \
        $tidy_files || {
        echo "lint: clang-tidy failed" >&2
        exit 1
    }

    # shellcheck disable=SC2086
    cppcheck --quiet -j 2 --error-exitcode=1 --language=c++ --std=c++20 \
        --enable=warning,performance,portability --inline-suppr --library=qt --library=googletest --library=tools/emscripten.cfg \
        -I . --suppress=missingIncludeSystem $sources
    echo "lint: clean ($(echo "$sources" | wc -l) files; clang-tidy read" \
        "$(echo "$tidy_files" | wc -l) of them)"
}

# The wall time of each stage of a run, printed as a table when the run ends, also when a stage
# fails.
stage_times=""
running_stage=""
timed() {
    running_stage=$1
    shift
    stage_start=$(date +%s)
    "$@"
    stage_times="$stage_times$running_stage $(($(date +%s) - stage_start))
"
    running_stage=""
}

print_stage_times() {
    [ -z "$running_stage" ] ||
        stage_times="$stage_times$running_stage $(($(date +%s) - stage_start)) (failed)
"
    printf '%s' "$stage_times" | awk '
        BEGIN { print "\nstage        wall" }
        { total += $2; printf "%-10s %3d:%02d %s\n", $1, $2 / 60, $2 % 60, $3 }
        END { printf "%-10s %3d:%02d\n", "total", total / 60, total % 60 }'
}

case "${1:-}" in
deps) deps; node_deps ;;
build) deps; build ;;
web)
    deps
    build_preset web
    echo "wrote build/web/rotationskurve.html and build/web/rotationskurve-aufgabe.html (starts as a task)"
    ;;
test)
    trap print_stage_times EXIT
    timed deps deps
    timed build build
    timed tests run_tests default
    timed lint lint
    timed web web_tests
    timed sanitizer sanitized_tests
    timed fuzz fuzz 60
    ;;
fuzz)
    deps
    shift
    fuzz "${1:-60}"
    ;;
run)
    deps
    build
    shift
    exec ./build/default/rotationskurve "$@"
    ;;
bench)
    deps
    node_deps
    build
    build_preset web
    exec ./bench/run.sh
    ;;
screenshot)
    deps
    cmake --preset default >/dev/null
    cmake --build --preset default --target screenshot
    mkdir -p docs
    QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/support/offscreen_screen.json" \
        ./build/default/tools/screenshot docs/screenshot.png
    QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/support/offscreen_screen.json" \
        ./build/default/tools/screenshot docs/messprotokoll.png protocol
    # The browser edition on a phone and an upright tablet.
    node_deps
    build_preset web
    node tools/web_screenshots.mjs build/web/rotationskurve.html docs
    echo "wrote docs/screenshot.png, docs/messprotokoll.png, docs/telefon.png and docs/tablet-hochkant.png"
    ;;
lint)
    deps
    lint
    ;;
package)
    deps
    # Only what the package holds: no tests, benchmarks or tools.
    build_preset package
    rm -f build/package/*.deb
    (cd build/package && cpack -G DEB)
    echo "package: $(ls build/package/rotationskurve_*.deb)"
    ;;
pictures)
    deps
    cmake --preset default >/dev/null
    cmake --build --preset default --target make_pictures
    ./build/default/tools/make_pictures assets
    ;;
*)
    echo "usage: $0 deps | build | web | test | fuzz [seconds] | run | bench | pictures | screenshot | package | lint" >&2
    exit 2
    ;;
esac
