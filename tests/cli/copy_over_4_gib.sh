#!/usr/bin/env bash
# pondmark-cli copy of a file over 4 GiB: the copy is whole, and both digests it prints are
# coreutils' digest of the source.
#   copy_over_4_gib.sh PONDMARK-CLI
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src" "$work/dst"
# 4 GiB and 3 bytes more, with bytes at both ends and across the 4 GiB mark, the rest a hole.
printf 'head' >"$work/src/large.bin"
truncate -s $((4 * 1024 * 1024 * 1024 + 3)) "$work/src/large.bin"
printf 'xyz' | dd of="$work/src/large.bin" bs=1 seek=$((4 * 1024 * 1024 * 1024 - 1)) conv=notrunc status=none
expected=$(sha1sum "$work/src/large.bin" | cut -d' ' -f1 | tr a-f A-F)
"$cli" copy "$work/src" "$work/dst" >"$work/out"
copy=$(find "$work/dst" -name large.bin)
[ "$(stat -c %s "$copy")" -eq $((4 * 1024 * 1024 * 1024 + 3)) ] || { echo "FAIL the copy is $(stat -c %s "$copy") bytes"; exit 1; }
[ "$(sha1sum "$copy" | cut -d' ' -f1 | tr a-f A-F)" = "$expected" ] || { echo "FAIL the copy differs"; exit 1; }
[ "$(grep -c "^$expected  " "$work/out")" -eq 2 ] || { echo "FAIL digests printed: $(cat "$work/out")"; exit 1; }
grep -q "^Files copied (zero based counter): 1. Copy errors : 0. Hash mismatches: 0." "$work/out" ||
    { echo "FAIL summary: $(cat "$work/out")"; exit 1; }
echo "a copy over 4 GiB is whole and verified"
