#!/usr/bin/env bash
# A power cut right after `pondmark-cli copy` exits loses nothing it said was verified: every copy
# standard output names is still there with its source's bytes, and the CSV and HTML logs are
# whole, as are the reports of `pondmark-cli files` written after it. Two models of the cut, each a case of its own:
#   lazyfs  the destination is LazyFS, which drops every byte not yet flushed when told to; a copy
#           that only reached the page cache is then empty or short under its name.
#   ext4    the destination (logs too) is ext4 on a loop device whose image lies on LazyFS, killed
#           with SIGKILL the moment the copy exits: what ext4 did not flush (data, names, the
#           journal) is lost as from a disk's volatile cache; then e2fsck replays the journal, as
#           the next boot would, and the file system is looked at read-only.
# Needs root, /dev/fuse and the LazyFS sources (PONDMARK_LAZYFS_TOOLS, else ../shared/tools/lazyfs
# beside the repository, else /work/shared/tools/lazyfs), built once into /var/tmp/pondmark-lazyfs;
# the ext4 case needs loop devices too. Exits 77 (skipped), saying why, without them.
#   copy_survives_power_cut.sh PONDMARK-CLI [lazyfs|ext4]     (both cases when none is named)
set -euo pipefail
cli=$(realpath "$1")
model=${2:-}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "$model" ]; then
    results=""
    worst=77
    for model in lazyfs ext4; do
        status=0
        "$BASH" "$0" "$cli" "$model" || status=$?
        case $status in
        0) results="$results $model:passed"; [ "$worst" -ne 77 ] || worst=0 ;;
        77) results="$results $model:skipped" ;;
        *) results="$results $model:failed"; worst=1 ;;
        esac
    done
    echo "power cut cases:$results"
    exit "$worst"
fi
case $model in lazyfs | ext4) ;; *) echo "unknown case $model: lazyfs or ext4" >&2; exit 2 ;; esac

skip() { echo "SKIPPED ($model): $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root, to mount LazyFS and ext4"
[ -c /dev/fuse ] || skip "no /dev/fuse, so LazyFS cannot be mounted"
top=$(git -C "$here" rev-parse --show-toplevel 2>/dev/null || (cd "$here/../.." && pwd))
tools=""
for candidate in "${PONDMARK_LAZYFS_TOOLS:-}" "$top/../shared/tools/lazyfs" /work/shared/tools/lazyfs; do
    if [ -n "$candidate" ] && [ -x "$candidate/build.sh" ]; then tools=$candidate; break; fi
done
[ -n "$tools" ] || skip "the LazyFS tools are not found (set PONDMARK_LAZYFS_TOOLS to their folder)"
if [ "$model" = ext4 ]; then
    command -v losetup >/dev/null && command -v mkfs.ext4 >/dev/null && command -v e2fsck >/dev/null ||
        skip "losetup, mkfs.ext4 or e2fsck is missing"
    losetup --find >/dev/null 2>&1 || skip "no loop device can be made here"
fi

# One build per machine; tests that run at once wait for the first to finish it.
cache=/var/tmp/pondmark-lazyfs
mkdir -p "$cache"
lazyfs=$(flock "$cache/.lock" sh -c '"$0" "$1" 2>>"$1/build-stderr.log"' "$tools/build.sh" "$cache" | tail -n 1) || {
    echo "FAIL LazyFS could not be built:"; tail -n 20 "$cache/build.log" "$cache/build-stderr.log" 2>/dev/null; exit 1
}
[ -x "$lazyfs" ] || { echo "FAIL LazyFS's build gave no program: '$lazyfs'"; exit 1; }

. "$here/copy_checks.sh"
work=$(disk_backed_temp "$cli")
root=$work/root     # the real folder below LazyFS
mnt=$work/mnt       # LazyFS
ext=$work/ext       # the ext4 on LazyFS, in the ext4 case
lazyfs_pid=""
loops=()
cleanup() {
    set +e
    mountpoint -q "$ext" 2>/dev/null && umount -l "$ext"
    for loop in "${loops[@]}"; do losetup -d "$loop" 2>/dev/null; done
    fusermount3 -u -z "$mnt" 2>/dev/null
    [ -n "$lazyfs_pid" ] && kill -9 "$lazyfs_pid" 2>/dev/null
    # Nothing is mounted below the work folder any more, or it is kept rather than emptied through a mount.
    if grep -q " $work/" /proc/self/mounts; then
        echo "left in place, still mounted: $(grep " $work/" /proc/self/mounts)"
    else
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
mkdir -p "$root" "$mnt" "$ext"

failures=0
fail() { echo "FAIL ($model) $*"; failures=$((failures + 1)); }

# Every byte LazyFS holds only in its own cache stays there until flushed: no eviction.
cat >"$work/lazyfs.toml" <<TOML
[faults]
fifo_path="$work/lazyfs.fifo"
[cache]
apply_eviction=false
[cache.simple]
custom_size="2gb"
blocks_per_page=1
[filesystem]
log_all_operations=false
logfile=""
TOML

# LazyFS runs as no child of this script, so that its end (it aborts as it stops) is no job
# this shell reports on, and serves one request at a time (-s): serving several at once, as a
# copy of several files at once asks, it can crash.
mount_lazyfs() {
    ("$lazyfs" "$mnt" --config-path "$work/lazyfs.toml" -o modules=subdir -o subdir="$root" -f -s \
        >"$work/lazyfs.log" 2>&1 </dev/null &
        echo $! >"$work/lazyfs.pid")
    lazyfs_pid=$(cat "$work/lazyfs.pid")
    local tries=0
    until mountpoint -q "$mnt"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 300 ] || ! kill -0 "$lazyfs_pid" 2>/dev/null; then
            echo "FAIL ($model) LazyFS did not mount:"; cat "$work/lazyfs.log"; exit 1
        fi
        sleep 0.1
    done
}

# Whether LazyFS still answers: a crashed one may linger as a process not yet reaped, but its
# mount then fails every call.
lazyfs_serves() {
    kill -0 "$lazyfs_pid" 2>/dev/null && mountpoint -q "$mnt" 2>/dev/null
}

# LazyFS gone: after an unmount it ends by itself, after SIGKILL at once.
await_lazyfs_end() {
    local tries=0
    while kill -0 "$lazyfs_pid" 2>/dev/null && [ "$tries" -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    kill -9 "$lazyfs_pid" 2>/dev/null || true
    lazyfs_pid=""
}

# A log as the run left it, read through the file system it wrote it to: its digest and size.
log_state() {
    if [ -f "$1" ]; then echo "$(sha1sum <"$1" | cut -c1-40) $(stat -c %s "$1") bytes"; else echo "no file"; fi
}

src=$work/src
mkdir "$src"
if [ "$model" = lazyfs ]; then files=2000; else files=1500; fi
make_tree "$src" "$files" $((70 * 1024))
digest_tree "$src" >"$work/source.sha1"
entries_of "$src" >"$work/source.entries"

if [ "$model" = lazyfs ]; then
    mount_lazyfs
    place=$mnt
else
    # Made on the real disk, so that the whole new file system is on it before LazyFS holds anything.
    truncate -s 768M "$root/image"
    mkfs.ext4 -q -F "$root/image"
    sync
    mount_lazyfs
    loop=$(losetup --find --show --direct-io=off "$mnt/image") || { fail "no loop device over LazyFS's image"; exit 1; }
    loops+=("$loop")
    mount -t ext4 "$loop" "$ext"
    # ext4 commits what mounting wrote within 5 s; the cut is to catch the copy's writes, not those.
    sleep 6
    place=$ext
fi
dst=$place/dest
mkdir "$dst"
logs=("$place/log.csv" "$place/log.html" "$place/files.csv" "$place/files.html")

status=0
"$cli" copy --csv "${logs[0]}" --html "${logs[1]}" "$src" "$dst" >"$work/out" 2>"$work/err" || status=$?
# The reports of a folder run, the last thing written before the cut: their names too must be on
# the disk when the program says they were written.
files_status=0
"$cli" files --csv "${logs[2]}" --html "${logs[3]}" "$src" >/dev/null 2>"$work/files.err" || files_status=$?
if ! lazyfs_serves; then
    echo "FAIL ($model) LazyFS ended during the copy, so nothing here says what the copy did:"
    tail -n 30 "$work/lazyfs.log"
    exit 1
fi
if [ "$model" = ext4 ]; then
    # The logs are read just before the cut: once the disk is gone, pages the run dropped from the
    # cache could not be read back through ext4.
    before=()
    for log in "${logs[@]}"; do before+=("$(log_state "$log")"); done
    kill -9 "$lazyfs_pid"
    umount -l "$ext"
    losetup -d "$loop" && loops=()
    fusermount3 -u -z "$mnt" 2>/dev/null || true
    await_lazyfs_end
    e2fsck_status=0
    e2fsck -fy "$root/image" >"$work/e2fsck.log" 2>&1 || e2fsck_status=$?
    # 1 and 2: errors found and mended, as a replayed journal may leave.
    [ "$e2fsck_status" -le 2 ] || { fail "e2fsck could not mend the file system ($e2fsck_status):"; cat "$work/e2fsck.log"; }
    loop=$(losetup --find --show -r "$root/image")
    loops+=("$loop")
    mount -o ro "$loop" "$ext"
    look_at=$dst
else
    before=()
    for log in "${logs[@]}"; do before+=("$(log_state "$log")"); done
    timeout 20 sh -c "echo lazyfs::clear-cache >'$work/lazyfs.fifo'" || fail "LazyFS did not take the cut"
    tries=0
    until grep -q "cache is cleared" "$work/lazyfs.log" || [ "$tries" -gt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    fusermount3 -u "$mnt"
    await_lazyfs_end
    # What survived lies in the folder below LazyFS; it is judged by the names the run gave.
    look_at=$root/dest
    logs=("$root/log.csv" "$root/log.html" "$root/files.csv" "$root/files.html")
fi
[ "$status" -eq 0 ] || fail "copy exited $status: $(head -c 2000 "$work/err")"
[ "$files_status" -eq 0 ] || fail "files exited $files_status: $(head -c 2000 "$work/files.err")"

for i in "${!logs[@]}"; do
    after=$(log_state "${logs[i]}")
    case ${before[i]} in *" bytes") ;; *) fail "no log ${logs[i]} even before the cut" ;; esac
    [ "$after" = "${before[i]}" ] ||
        fail "the log $(basename "${logs[i]}") is not what the run had written: ${before[i]} before the cut, $after after"
done

: >"$work/copies.sha1"
for folder in "$look_at"/Pondmark_*; do
    [ ! -d "$folder" ] || digest_files_below "$folder" "$dst/$(basename "$folder")" >>"$work/copies.sha1"
done
(find "$look_at" -name '.*' -printf '%p\n' 2>/dev/null || true) | sed "s|^$look_at|$dst|" >"$work/hidden"
[ -f "$look_at/PondmarkErrorsLog.txt" ] && errors=$look_at/PondmarkErrorsLog.txt || errors=/dev/null
complete_lines "$work/out" >"$work/out.complete"
verdict=$(all_reported=1 unreported=fail judge_copies part=source "$work/source.sha1" part=entries "$work/source.entries" \
    part=copies "$work/copies.sha1" part=hidden "$work/hidden" part=errors "$errors" part=output "$work/out.complete")
echo "$verdict" | grep '^VIOLATION' | sed "s/^VIOLATION /FAIL ($model) /" || true
counts=$(echo "$verdict" | tail -n 1)
failures=$((failures + $(echo "$counts" | sed 's/.*faults //')))
echo "$model: $files source files; after the cut: $counts"

if [ "$failures" -eq 0 ]; then
    echo "$model: every copy reported verified, the copy's logs and the folder run's reports survived the power cut whole"
    exit 0
fi
echo "$model: $failures failures"
exit 1
