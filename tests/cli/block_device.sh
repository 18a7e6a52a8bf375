#!/usr/bin/env bash
# A block device is digested whole: its length is the device's, not the 0 its entry reports.
# Needs root and a free loop device; exits 77 (skipped) without them.
#   block_device.sh PONDMARK-CLI
set -euo pipefail
cli=$1
[ "$(id -u)" -eq 0 ] && command -v losetup >/dev/null || exit 77
work=$(mktemp -d)
device=""
trap '[ -n "$device" ] && losetup -d "$device"; rm -rf "$work"' EXIT

image="$work/disk.img"
head -c $((3 * 1048576 + 512 * 7)) /dev/urandom >"$image"
device=$(losetup --find --show "$image" 2>/dev/null) || exit 77

failures=0
for algorithm in md5 sha1 sha256 sha512; do
    ours=$("$cli" file -a "$algorithm" "$device")
    theirs="$("${algorithm}sum" "$image" | awk '{ print toupper($1) }')  $device"
    if [ "$ours" != "$theirs" ]; then
        echo "FAIL $algorithm: pondmark-cli gave '$ours' for $device, ${algorithm}sum '$theirs' for its image"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "block device digested whole"
exit $((failures > 0))
