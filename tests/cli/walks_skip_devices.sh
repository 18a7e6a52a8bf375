#!/usr/bin/env bash
# A walk reads regular files alone. Over a tree that holds, beside one file, a pipe without a
# writer, a socket, a link to /dev/null, a block device node and a link to a loop device, files
# and compare-dirs name each of the others as skipped, exit 0, and leave the loop device's count
# of sectors read where it was; copy refuses them unread. file, told to read the device, reads it
# whole. Needs root and a free loop device; exits 77 (skipped) without them.
#   walks_skip_devices.sh PONDMARK-CLI
set -euo pipefail
cli=$1
[ "$(id -u)" -eq 0 ] && command -v losetup >/dev/null || exit 77
work=$(mktemp -d)
device=""
trap '[ -n "$device" ] && losetup -d "$device"; rm -rf "$work"' EXIT

# Sparse: a walk that read the disk would read a quarter of a GiB of zeros.
image=$work/disk.img
truncate -s 256M "$image"
device=$(losetup --find --show "$image" 2>/dev/null) || exit 77
sectors_read() { awk '{ print $3 }' "/sys/block/${device#/dev/}/stat"; }
# The system may probe a disk just attached: the count is taken once it has come to rest.
settled_count() {
    local before after tries=0
    after=$(sectors_read)
    while [ "$tries" -lt 50 ]; do
        sleep 0.1
        before=$after
        after=$(sectors_read)
        [ "$before" = "$after" ] && break
        tries=$((tries + 1))
    done
    echo "$after"
}

tree=$work/tree other=$work/other
mkdir "$tree" "$other"
printf abc >"$tree/a.txt"
printf abc >"$other/a.txt"
mkfifo "$tree/pipe"
perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 1) or die "$!\n"' "$tree/socket"
ln -s /dev/null "$tree/null"
mknod "$tree/disk" b "$((0x$(stat -c %t "$device")))" "$((0x$(stat -c %T "$device")))"
ln -s "$device" "$tree/link to disk"

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

skipped() {
    printf 'pondmark-cli: skipped, not a regular file (%s): %s\n' FIFO "$tree/pipe" socket "$tree/socket" \
        "character device" "$tree/null" "block device" "$tree/disk" "block device" "$tree/link to disk" | sort
}
abc="A9993E364706816ABA3E25717850C26C9CD0D89D"

# Each case: the arguments, and the end of what it prints.
cases=(
    "files|$tree|1 files digested, 5 not regular files skipped, 3 bytes, "
    "files|--csv|$work/files.csv|$tree|1 files digested, 5 not regular files skipped, 3 bytes, "
    "compare-dirs|$tree|$other|$abc  $other/a.txt
MATCH!
File Count Difference: 0"
    "compare-dirs|$other|$tree|$abc  $tree/a.txt
MATCH!
File Count Difference: 0"
)
count=$(settled_count)
for case in "${cases[@]}"; do
    IFS='|' read -r -a arguments <<<"${case%|*}"
    expected_end=${case##*|}
    status=0
    "$cli" "${arguments[@]}" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 0 ] || fail "${arguments[*]}: exit $status: $(cat "$work/err")"
    sort "$work/err" | diff <(skipped) - >"$work/diff" || fail "${arguments[*]}: standard error: $(cat "$work/diff")"
    grep -qF "$abc  $tree/a.txt" "$work/out" || fail "${arguments[*]}: a.txt not digested: $(cat "$work/out")"
    case "$(cat "$work/out")" in
    *"$expected_end"*) ;;
    *) fail "${arguments[*]}: printed $(cat "$work/out")" ;;
    esac
done
[ "$(settled_count)" = "$count" ] || fail "the walks read $device: $(sectors_read) sectors read, $count before"

# copy refuses the same files unread, as it always has, and goes on with the rest.
status=0
"$cli" copy "$tree" "$work/to" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "copy: exit $status: $(cat "$work/err")"
for name in pipe socket null disk "link to disk"; do
    grep -qF "Failed to read: $tree/$name not a regular file (" "$work/err" || fail "copy did not refuse $name: $(cat "$work/err")"
done
[ "$(settled_count)" = "$count" ] || fail "copy read $device: $(sectors_read) sectors read, $count before"

# Named on purpose, the device is read whole.
ours=$("$cli" file "$device") || fail "file $device: exit $?"
theirs="$(sha1sum "$image" | awk '{ print toupper($1) }')  $device"
[ "$ours" = "$theirs" ] || fail "file $device gave '$ours', sha1sum of its image '$theirs'"
[ "$(settled_count)" -gt "$count" ] || fail "file $device did not read it"

[ "$failures" -eq 0 ] && echo "walks skipped every file that is not regular and read no device"
exit $((failures > 0))
