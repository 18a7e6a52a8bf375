#!/usr/bin/env bash
# A block device is digested whole, by file and by disk: its length is the device's, not the 0
# its entry reports. disks lists it, and disk never saves its results over the image behind it;
# a loop device with no image behind it, of no bytes, is refused. Needs root and a free loop
# device; exits 77 (skipped) without them.
#   block_device.sh PONDMARK-CLI
set -euo pipefail
cli=$1
[ "$(id -u)" -eq 0 ] && command -v losetup >/dev/null || exit 77
work=$(mktemp -d)
device=""
trap '[ -n "$device" ] && losetup -d "$device"; rm -rf "$work"' EXIT

image="$work/disk.img"
# Not a multiple of the 64 KiB blocks: the last read asks for what is left.
head -c $((5 * 65536 + 512 * 3)) /dev/urandom >"$image"
device=$(losetup --find --show "$image" 2>/dev/null) || exit 77

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

for algorithm in md5 sha1 sha256 sha512; do
    ours=$("$cli" file -a "$algorithm" "$device")
    theirs="$("${algorithm}sum" "$image" | awk '{ print toupper($1) }')  $device"
    [ "$ours" = "$theirs" ] ||
        fail "$algorithm: pondmark-cli gave '$ours' for $device, ${algorithm}sum '$theirs' for its image"
done

"$cli" disk "$device" >"$work/out" 2>"$work/err" || fail "disk $device: exit $?: $(cat "$work/err")"
theirs=$(sha1sum "$image" | awk '{ print toupper($1) }')
grep -qx "Computed Hash: $theirs" "$work/out" || fail "disk $device: $(cat "$work/out"), sha1sum $theirs"
grep -qx "Disk Size: 321.5 KiB , 329216 bytes." "$work/out" || fail "size of $device: $(cat "$work/out")"
# The device is a listed disk, known by its list line as in the window.
grep -qx "Disk ID: $device " "$work/out" || fail "$device not known by its list line: $(cat "$work/out")"
# Saved over the image behind the device, the results would destroy the disk they are of.
before=$(sha1sum <"$image")
if "$cli" disk --save "$image" "$device" >/dev/null 2>"$work/err"; then
    fail "disk --save over the image behind $device was not refused"
fi
grep -qF "the file behind the disk \"$device\"" "$work/err" || fail "disk --save over the image: $(cat "$work/err")"
[ "$(sha1sum <"$image")" = "$before" ] || fail "disk --save changed the image behind $device"
"$cli" disks >"$work/list" || fail "disks: exit $?"
grep -qF "ID $device  [321.5 KiB] [Model: ] [# Partitions: 0] [Manufacturer: ] [Type of Media: Fixed hard disk media] [Interface: Loop] " "$work/list" ||
    fail "disks does not list $device: $(cat "$work/list")"
# Free, a loop device has no bytes: the SHA-1 of no data would prove nothing of it. The system
# may name one that has no node yet; then there is nothing to read.
free=$(losetup --find 2>/dev/null) || free=""
if [ -n "$free" ] && [ -b "$free" ]; then
    status=0
    "$cli" disk "$free" >"$work/out" 2>"$work/err" || status=$?
    # Another program may have attached it meanwhile; its answer then tells nothing.
    if ! losetup "$free" >/dev/null 2>&1; then
        [ "$status" -eq 2 ] || fail "disk $free, with no image behind it: exit $status"
        [ ! -s "$work/out" ] || fail "disk $free, with no image behind it, printed: $(cat "$work/out")"
        grep -qxF "pondmark-cli: \"$free\" has no bytes to read" "$work/err" ||
            fail "disk $free, with no image behind it: $(cat "$work/err")"
    fi
fi
[ "$failures" -eq 0 ] && echo "block device digested whole and listed"
exit $((failures > 0))
