#!/usr/bin/env bash
# Runs the Windows build's core tests and the CLI smoke run under wine, in a wine prefix of their
# own below the build folder. Exits 0 with a message, having run nothing, when wine cannot be
# installed or started: the leg is skipped, not failed. Nothing here waits without a time limit.
#   run_under_wine.sh BUILD-WINDOWS LINUX-CLI
set -euo pipefail
build=$(realpath "$1")
linux_cli=$(realpath "$2")
here=$(dirname "$(realpath "$0")")

skip() {
    echo "Windows tests skipped: $1"
    exit 0
}

. "$here/wine_setup.sh"
wine=$(find_wine 64) || skip "no wine for 64-bit programs"

# A console program needs no display; without one wine opens no window.
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$build/wine-prefix
make_prefix "$wine" 64
timeout -k 10 120 "$wine" "$build/src/cli/pondmark-cli.exe" --version 2>/dev/null | grep -q pondmark-cli ||
    skip "wine does not run pondmark-cli.exe"

# The core tests in as many pieces as there are cores, each its own wine process.
filter=$(grep -v "^#" "$here/excluded_under_wine.txt" | grep . | paste -sd: - || true)
shards=$(nproc)
logs=$build/wine-test-logs
rm -rf "$logs"
mkdir -p "$logs"
pids=()
for ((shard = 0; shard < shards; shard++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard timeout -k 10 1200 "$wine" \
        "$build/tests/pondmark_core_tests.exe" --gtest_brief=1 --gtest_filter="-$filter" \
        >"$logs/shard-$shard.log" 2>&1 &
    pids+=($!)
done
failed=0
for ((shard = 0; shard < shards; shard++)); do
    if ! wait "${pids[$shard]}"; then
        failed=1
        cat "$logs/shard-$shard.log"
    fi
done
grep -h "PASSED\|SKIPPED \]\|FAILED  \]" "$logs"/shard-*.log | sort | uniq -c || true
[ "$failed" -eq 0 ] || { echo "Windows core tests failed under wine"; exit 1; }

"$here/../cli/windows_smoke.sh" "$linux_cli" "$build/src/cli/pondmark-cli.exe" "$build/smoke" "$wine"
