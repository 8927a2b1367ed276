#!/bin/sh
# The one entry point: ./build.sh deps | build | test | run | bench | pictures | screenshot | package | lint
set -eu
cd "$(dirname "$0")"

PACKAGES="g++ cmake ninja-build pkg-config git
libgtest-dev libgmock-dev libbenchmark-dev
emscripten nodejs googletest
qt6-base-dev qt6-base-dev-tools libgl-dev
fonts-liberation2 fonts-dejavu-core fontconfig
xvfb xauth xdotool x11-apps imagemagick
dbus-daemon at-spi2-core python3-pyatspi
desktop-file-utils appstream dpkg-dev file"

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

build_preset() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$JOBS"
}

build() { build_preset default; }

run_tests() {
    ctest --preset "$1" -j "$JOBS"
}

# The tests of the toolkit-free code (model and form) once more, built with emscripten for the
# browser edition and run under node. The preset sets NODE_PATH, which emscripten's JavaScript
# optimizer needs to find Debian's acorn. Debian ships emscripten's system libraries prebuilt in
# its cache, so no EM_CACHE is needed, as root or not.
web_tests() {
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

case "${1:-}" in
deps) deps ;;
build) deps; build ;;
test)
    deps
    build
    run_tests default
    web_tests
    sanitized_tests
    ;;
run)
    deps
    build
    shift
    exec ./build/default/rotationskurve "$@"
    ;;
bench)
    deps
    build
    exec ./bench/run.sh
    ;;
screenshot)
    deps
    cmake --preset default >/dev/null
    cmake --build --preset default --target screenshot
    mkdir -p docs
    QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/support/offscreen_screen.json" \
        ./build/default/tools/screenshot docs/screenshot.png
    echo "wrote docs/screenshot.png"
    ;;
lint)
    deps
    PACKAGES="clang-format clang-tidy cppcheck" deps
    cmake --preset default >/dev/null
    sources=$(git ls-files '*.cpp' '*.h')
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $sources
    run-clang-tidy -quiet -p build/default "$PWD/(model|ui|main|tools/screenshot)" 2>/dev/null |
        grep -E 'warning:|error:' && exit 1
    cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 \
        --inline-suppr --library=qt --library=googletest -I . --suppress=missingIncludeSystem \
        model ui main.cpp tools tests
    echo "lint: clean"
    ;;
package)
    deps
    build
    (cd build/default && cpack -G DEB)
    ls build/default/*.deb
    ;;
pictures)
    deps
    cmake --preset default >/dev/null
    cmake --build --preset default --target make_pictures
    ./build/default/tools/make_pictures assets
    ;;
*)
    echo "usage: $0 deps | build | test | run | bench | pictures | screenshot | package | lint" >&2
    exit 2
    ;;
esac
