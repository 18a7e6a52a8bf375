#!/usr/bin/env bash
# pondmark-cli check of lists that come from elsewhere: a list piped in finds its names from the
# working folder, however it is named; a device of characters is refused at once; a line of
# 100 MB is refused without being kept (the peak memory stays far below the list's size); a
# listed pipe is refused without waiting for a writer.
#   hostile_lists.sh PONDMARK-CLI
set -uo pipefail
cli=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

mkdir -p "$work/tree/sub"
printf 'abc' >"$work/tree/a.txt"
printf 'x' >"$work/tree/sub/k"
# As sha1sum gives them.
lines=$'a9993e364706816aba3e25717850c26c9cd0d89d  a.txt\n11f6ad8ec52a2984abaafd7c3b516503785c2072  sub/k\n'
verdicts=$'a.txt: OK\nsub/k: OK'
printf '%s' "$lines" >"$work/list"
mkfifo "$work/fifo"
cd "$work/tree" || exit 1

# Each way of handing the list over, from the tree, where its names are.
from_a_pipe() { printf '%s' "$lines" | "$cli" check -; }
stdin_a_pipe() { printf '%s' "$lines" | "$cli" check /dev/stdin; }
stdin_a_file() { "$cli" check /dev/stdin <"$work/list"; }
process_substitution() { "$cli" check <(printf '%s' "$lines"); }
named_pipe() {
    printf '%s' "$lines" >"$work/fifo" &
    "$cli" check "$work/fifo"
}
for way in from_a_pipe stdin_a_pipe stdin_a_file process_substitution named_pipe; do
    out=$($way 2>&1)
    status=$?
    [ "$status" -eq 0 ] && [ "$out" = "$verdicts" ] || fail "$way: exit $status: $out"
done

out=$(timeout 20 "$cli" check /dev/zero 2>&1)
status=$?
[ "$status" -eq 2 ] || fail "/dev/zero: exit $status: $out"
grep -q 'not a regular file (character device)' <<<"$out" || fail "/dev/zero: the kind is not named: $out"

# A pipe that no one writes to, listed: refused at once, below a root or not.
mkfifo "$work/tree/pipe"
printf 'a9993e364706816aba3e25717850c26c9cd0d89d  pipe\n' >"$work/tree/pipe.list"
for root in "" "--root=$work/tree"; do
    out=$(timeout 20 "$cli" check $root "$work/tree/pipe.list" 2>"$work/err")
    status=$?
    [ "$status" -eq 1 ] && [ "$out" = "pipe: FAILED open or read" ] || fail "listed pipe $root: exit $status: $out"
    grep -q 'not a regular file (FIFO)' "$work/err" || fail "listed pipe $root: $(cat "$work/err")"
done

# One line of 100 MB, a/a/a/..., between two that check.
long="$work/long.list"
{
    printf 'a9993e364706816aba3e25717850c26c9cd0d89d  a.txt\n'
    printf 'a9993e364706816aba3e25717850c26c9cd0d89d  '
    yes a/ | tr -d '\n' | head -c 100000000
    printf '\n11f6ad8ec52a2984abaafd7c3b516503785c2072  sub/k\n'
} >"$long"
bytes=$(stat -c %s "$long")
/usr/bin/time -f %M -o "$work/peak" "$cli" check --root "$work/tree" "$long" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] && [ "$(cat "$work/out")" = "$verdicts" ] || fail "long line: exit $status: $(head -c 300 "$work/out")"
grep -q "long.list: line 2 is longer than 1 MiB and is not read" "$work/err" || fail "long line: $(head -c 600 "$work/err")"
[ "$(wc -c <"$work/err")" -lt 1000 ] || fail "long line: the error names the line whole"
peak=$(tail -n 1 "$work/peak")
# In KiB: a quarter of the list is far more than the line's first MiB and the program's own.
[ "$peak" -lt $((bytes / 1024 / 4)) ] || fail "long line: peak memory $peak KiB for a list of $bytes bytes"
echo "the list of 100 MB checked in at most $peak KiB"

[ "$failures" -eq 0 ] && echo "pondmark-cli check finds piped lists' names from the working folder and refuses what no list may hold"
exit $((failures > 0))
