#!/usr/bin/env bash
# copy as a careful user of cp expects it: copies and the folders made for them are open to
# nobody the source's are closed to (under umask 022 and 077), and a run ended by SIGTERM or
# SIGHUP in the middle of a 600 MiB copy exits 128 plus the signal and leaves no file below the
# destination: not the big copy, nor the small one written before it, which waits for the same
# flush and is not yet checked; not on a file system where a copy has no name until it is
# complete (ext4, tmpfs), nor on one where it has a hidden one (ramfs, mounted when root). Logs
# that do not fit on their disk are told, leave nothing there, and the copies, the counts and the
# log that fits stand.
#   copy_leaves_nothing.sh PONDMARK-CLI
set -euo pipefail
cli=$1
work=$(mktemp -d)
ram=""
small=""
trap '[ -n "$ram" ] && umount "$ram"; [ -n "$small" ] && umount "$small"; rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# Permissions: three folders and three files of the source, each copied under two umasks.
perms=$work/perms
mkdir -p "$perms/open/closed/shared"
echo a >"$perms/open/a" && echo b >"$perms/open/closed/b" && echo c >"$perms/open/closed/shared/c"
chmod 750 "$perms/open" && chmod 640 "$perms/open/a"
chmod 700 "$perms/open/closed" && chmod 600 "$perms/open/closed/b"
chmod 755 "$perms/open/closed/shared" && chmod 644 "$perms/open/closed/shared/c"
for mask in 022 077; do
    (umask "$mask" && "$cli" copy "$perms/open" "$work/to$mask" >/dev/null) || fail "copy under umask $mask: exit $?"
    run=$(echo "$work/to$mask"/Pondmark_*)
    if [ "$mask" = 022 ]; then expected="750 640 700 600 755 644"; else expected="700 600 700 600 700 600"; fi
    got=$(stat -c %a "$run$perms/open" "$run$perms/open/a" "$run$perms/open/closed" "$run$perms/open/closed/b" \
        "$run$perms/open/closed/shared" "$run$perms/open/closed/shared/c" | tr '\n' ' ')
    [ "$got" = "$expected " ] || fail "umask $mask: permissions $got, expected $expected"
done

# Whether the big copy is being written: a descriptor of the process below the destination that
# leads to a file without a name, or to one of the hidden names the copies are written under,
# and that holds more than a MiB.
writing() {
    local pid=$1 destination=$2 fd
    for fd in /proc/"$pid"/fd/*; do
        case $(readlink "$fd" 2>/dev/null) in
        "$destination"*"(deleted)" | "$destination"*/.big.*)
            [ "$(stat -L -c %s "$fd" 2>/dev/null || echo 0)" -gt $((1 << 20)) ] && return 0 ;;
        esac
    done
    return 1
}

source=$work/source
mkdir -p "$source/sub"
echo small >"$source/a.txt"
head -c $((600 << 20)) /dev/zero >"$source/sub/big"

# Interrupts a copy of the source into $1 with signal $2 while the big file is being written;
# checks the exit status and that no copy is left.
interrupt() {
    local destination=$1 signal=$2 status=$3
    mkdir -p "$destination"
    "$cli" copy "$source" "$destination" >"$work/out" 2>"$work/err" &
    local pid=$!
    local tries=0
    until writing "$pid" "$destination"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 3000 ] || ! kill -0 "$pid" 2>/dev/null; then
            fail "$signal: the big copy was never seen being written"
            wait "$pid" || true
            return
        fi
        sleep 0.01
    done
    kill "-$signal" "$pid"
    local exit=0
    wait "$pid" || exit=$?
    [ "$exit" -eq "$status" ] || fail "$signal: exit $exit, expected $status: $(cat "$work/err")"
    local left
    left=$(cd "$destination" && find . -type f)
    [ -z "$left" ] || fail "$signal: left below the destination: $left"
    grep -q "stopped on request" "$work/err" || fail "$signal: no word of the stop: $(cat "$work/err")"
}

interrupt "$work/disk" TERM 143
if [ "$(id -u)" -eq 0 ] && mkdir "$work/ram" && mount -t ramfs ramfs "$work/ram" 2>/dev/null; then
    ram=$work/ram
    interrupt "$ram/copies" HUP 129
fi

# copy_to_full_disk CSV HTML DESTINATION: a copy of 400 files with its logs where they are said to
# go; checks the exit status, the counts and that each log on the full disk is told.
copy_to_full_disk() {
    local status=0 log
    "$cli" copy --csv "$1" --html "$2" "$work/many" "$3" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "logs on a full disk: exit $status, expected 2: $(cat "$work/err")"
    grep -q "^Files copied (zero based counter): 400. Copy errors : 0. Hash mismatches: 0." "$work/out" ||
        fail "logs on a full disk: no counts: $(tail -n 2 "$work/out")"
    [ "$(grep -c '^[0-9A-F]*  ' "$work/out")" -eq 800 ] || fail "logs on a full disk: the copies are not all told"
    for log in "$1" "$2"; do
        case $log in
        "$small"/*)
            grep -q "writing \"$log\": No space left on device" "$work/err" ||
                fail "the failure of $log is not told: $(cat "$work/err")" ;;
        esac
    done
    [ -z "$(ls -A "$small")" ] || fail "left on the full disk: $(ls -A "$small")"
}

if [ "$(id -u)" -eq 0 ] && mkdir "$work/small" && mount -t tmpfs -o size=16k tmpfs "$work/small"; then
    small=$work/small
    mkdir "$work/many"
    for i in $(seq 1 400); do printf "%s" "$i" >"$work/many/file-with-a-long-name-$i.txt"; done
    copy_to_full_disk "$work/log.csv" "$small/log.html" "$work/logged"
    [ "$(grep -c "^[0-9]*,$work/many/file-with-a-long-name-" "$work/log.csv")" -eq 400 ] ||
        fail "the CSV log beside the HTML one that did not fit is not whole"
    copy_to_full_disk "$small/log.csv" "$small/log.html" "$work/logged-again"
else
    echo "logs on a full disk: not tried (needs root to mount a small tmpfs)"
fi

[ "$failures" -eq 0 ] && echo "copies no more open than their sources, nothing half made left, logs that fail told"
exit $((failures > 0))
