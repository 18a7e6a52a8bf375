#!/usr/bin/env bash
# Runs the Windows build's window tests (Qt Test) under wine, then takes a picture of every page
# with its pondmark-screenshots.exe, on Xvfb displays of their own with Qt's windows platform (Qt
# has no offscreen platform for Windows). The tests in gui_excluded_under_wine.txt are left out. Exits 0
# with a message, having run nothing, when wine or Xvfb cannot be had. Nothing here waits without
# a time limit.
#   run_gui_under_wine.sh [--pictures-only] BUILD-WINDOWS [PICTURES]
# PICTURES: where the pictures go (kept), BUILD-WINDOWS/screenshots unless given. --pictures-only
# takes the pictures alone.
set -euo pipefail
tests=yes
[ "${1:-}" = "--pictures-only" ] && { tests=no; shift; }
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
pictures=$(realpath -m "${2:-$build/screenshots}")

skip() {
    echo "Windows window tests skipped: $1"
    exit 0
}

. "$here/wine_setup.sh"
qt_dir=$(sed -n 's/^Qt6_DIR:PATH=//p' "$build/CMakeCache.txt")
[ -n "$qt_dir" ] || skip "$build was built without Qt"
qt=$(realpath "$qt_dir/../../..")
arch=$(sed -n 's/^PONDMARK_WINDOWS_ARCH:[A-Z]*=//p' "$build/CMakeCache.txt")
bits=64
[ "$arch" = i686 ] && bits=32
wine=$(find_wine "$bits") || skip "no wine for $bits-bit programs"
command -v Xvfb >/dev/null || {
    apt_update >/dev/null 2>&1 || true
    DEBIAN_FRONTEND=noninteractive timeout 600 $sudo apt-get install -y -q --no-install-recommends xvfb >/dev/null ||
        skip "xvfb could not be installed"
}

export WINEPREFIX=$build/wine-prefix
make_prefix "$wine" "$bits"

# Displays of our own, each on the first number free: one for each piece of the tests, which run
# at once, so that no window of another program takes the focus a test gives its own, and one for
# the pictures. Wine keeps one desktop per prefix, on one display: each piece has a prefix too.
servers=()
cleanup() { [ ${#servers[@]} -eq 0 ] || kill "${servers[@]}" 2>/dev/null || true; }
trap cleanup EXIT
next_display=90
# start_display [WIDTHxHEIGHT]: sets display to a new one, 1280x1024 unless given.
start_display() {
    local server
    for (( ; next_display < 190; next_display++)); do
        [ -e "/tmp/.X$next_display-lock" ] && continue
        Xvfb ":$next_display" -screen 0 "${1:-1280x1024}x24" -nolisten tcp >/dev/null 2>&1 &
        server=$!
        for ((wait = 0; wait < 50; wait++)); do
            [ -S "/tmp/.X11-unix/X$next_display" ] && break
            kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
        if [ -S "/tmp/.X11-unix/X$next_display" ] && kill -0 "$server" 2>/dev/null; then
            servers+=("$server")
            display=:$((next_display++))
            return
        fi
        kill "$server" 2>/dev/null || true
    done
    skip "no Xvfb display could be started"
}

# Qt's DLLs and the run-time DLLs they need, found through WINEPATH; Qt's plugins through
# QT_PLUGIN_PATH, as a user's folder has them beside the program.
triple=$arch-w64-mingw32
runtime=$(dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)")
windows_path() { timeout 60 "$wine" winepath -w "$1" 2>/dev/null; }
WINEPATH="$(windows_path "$qt/bin");$(windows_path "$runtime");$(windows_path "/usr/$triple/lib")"
QT_PLUGIN_PATH=$(windows_path "$qt/plugins")
export WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM=windows

logs=$build/wine-gui-test-logs
rm -rf "$logs"
mkdir -p "$logs"
excluded=$here/gui_excluded_under_wine.txt

# Runs one test program, its excluded functions left out; Qt Test's output goes to a file, which
# wine hands on where the console would not.
run_test() {
    local program=$1 name
    name=$(basename "$program" .exe)
    local left_out functions=()
    left_out=$(sed -n "s/^$name //p" "$excluded")
    if [ -n "$left_out" ]; then
        mapfile -t functions < <(timeout -k 10 120 "$wine" "$program" -functions 2>/dev/null | tr -d '\r' |
            sed 's/()$//' | grep -vxF "$left_out")
    fi
    timeout -k 10 900 "$wine" "$program" "${functions[@]}" -o "$(windows_path "$logs/$name.txt"),txt" \
        >"$logs/$name.log" 2>&1
}
# The test programs the build defines (a program left from an earlier build is none of them), in
# as many pieces as there are cores, each piece one after the other on a display of its own. The
# start test fits the window to a screen smaller than its design, as ctest gives it one on Linux
# (tests/CMakeLists.txt): it has a display of 800 x 600 to itself.
small=gui_start_test
mapfile -t programs < <(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: \(gui_.*_test\)$/\1/p' |
    grep -vx "$small")
pieces=$(nproc)
pids=()
# launch SIZE PREFIX PROGRAM...: the programs one after the other, in the background, on a new
# display of that size.
launch() {
    local size=$1 prefix=$2
    shift 2
    start_display "$size"
    (
        export DISPLAY=$display WINEPREFIX=$prefix
        for program; do
            run_test "$build/tests/$program.exe" || echo "$program" >>"$logs/failed"
        done
    ) &
    pids+=($!)
}
if [ "$tests" = yes ]; then
    for ((piece = 0; piece < pieces; piece++)); do
        WINEPREFIX=$build/wine-prefix-$piece make_prefix "$wine" "$bits"
    done
    WINEPREFIX=$build/wine-prefix-small make_prefix "$wine" "$bits"
    for ((piece = 0; piece < pieces; piece++)); do
        mine=()
        for ((i = piece; i < ${#programs[@]}; i += pieces)); do mine+=("${programs[$i]}"); done
        launch 1280x1024 "$build/wine-prefix-$piece" "${mine[@]}"
    done
    launch 800x600 "$build/wine-prefix-small" "$small"
fi
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for result in "$logs"/gui_*.txt; do
    [ -f "$result" ] || continue
    echo "$(basename "$result" .txt): $(grep -a "^Totals:" "$result" || echo "no totals: it ended early")"
done
if [ -s "$logs/failed" ]; then
    failed=1
    while read -r name; do
        echo "== $name"
        grep -a -A4 "^FAIL" "$logs/$name.txt" || tail -n 20 "$logs/$name.txt" "$logs/$name.log"
    done <"$logs/failed"
fi

# Every page and window, as pondmark-screenshots checks them; the pictures are kept.
mkdir -p "$pictures"
start_display
DISPLAY=$display timeout -k 10 300 "$wine" "$build/tests/pondmark-screenshots.exe" "$(windows_path "$pictures")" \
    >"$logs/screenshots.log" 2>&1 || { failed=1; echo "pondmark-screenshots.exe failed:"; cat "$logs/screenshots.log"; }
echo "Pictures of the windows under wine: $pictures ($(find "$pictures" -name '*.png' | wc -l) taken)"
[ "$failed" -eq 0 ] || { echo "Windows window tests failed under wine"; exit 1; }
