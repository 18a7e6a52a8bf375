#!/usr/bin/env bash
# What pondmark-cli files writes, pondmark-cli check reads back, for names of any bytes: line
# breaks, carriage returns, backslashes, invalid UTF-8, names of 255 bytes, names that look like
# the other kinds of lines. For each algorithm the list checks OK for every file, as the
# coreutils tool of the algorithm agrees for every file with bytes, and the FileS CSV log of the
# same run names the same files, each OK.
#   round_trip.sh PONDMARK-CLI
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

tree="$work/tree"
mkdir -p "$tree/sub"
long=$(printf 'n%.0s' $(seq 255))
names=("plain.txt" $'two\nlines' $'cr\r' $'\r\nboth' 'back\slash' '\leading backslash' 'ends in backslash\'
       $'caf\xe9' $'\xff\xfe\x80' $'\xc3(' "$long" $'\xe9'"${long:1}" ' leading and trailing blank '
       '*star' '#not a comment' 'SHA256 (x) = 00' 'a) = b' 'a, "quoted", name' '-dash'
       '2 files digested, 6 bytes, time taken 00:00:00' 'NOT COMPUTED, ZERO BYTE FILE')
i=0
for name in "${names[@]}"; do
    printf 'bytes of %s\n' "$i" >"$tree/$name" || fail "cannot make the file ${name@Q}"
    printf 'more %s\n' "$i" >"$tree/sub/$name" || fail "cannot make the file sub/${name@Q}"
    i=$((i + 1))
done
: >"$tree/sub/empty"
files=$(find "$tree" -type f -printf x | wc -c)

for algorithm in md5 sha1 sha256 sha512; do
    list="$work/$algorithm.list"
    csv="$work/$algorithm.csv"
    "$cli" files -a "$algorithm" --csv "$csv" "$tree" >"$list" 2>"$work/err" || fail "$algorithm: files: $(cat "$work/err")"
    for read in "$list" "$csv"; do
        "$cli" check "$read" >"$work/$(basename "$read").out" 2>"$work/err"
        status=$?
        [ "$status" -eq 0 ] || fail "$read: exit $status: $(cat "$work/err")"
        ok=$(grep -ac ': OK$' "$work/$(basename "$read").out")
        [ "$ok" -eq "$files" ] || fail "$read: $ok of $files files OK: $(grep -av ': OK$' "$work/$(basename "$read").out")"
    done
    cmp -s "$work/$algorithm.list.out" "$work/$algorithm.csv.out" ||
        fail "$algorithm: the CSV log names other files than the list: $(diff "$work/$algorithm.list.out" "$work/$algorithm.csv.out")"
    # The digests themselves, by another program: every file with bytes (the empty one has no
    # digest), but the four with a carriage return in their names, whose escape its -c does not read.
    grep -av '\\r' "$list" | "${algorithm}sum" -c - >"$work/coreutils.out" 2>/dev/null
    agreed=$(grep -ac ': OK$' "$work/coreutils.out")
    [ "$agreed" -eq $((files - 5)) ] || fail "$algorithm: ${algorithm}sum -c agrees on $agreed of $((files - 5)) files"
done

# The four digests of one walk, a tagged line for each: check reads them all back, cksum -c all
# of files whose names hold no carriage return (the empty file's line gives the digest of empty
# input, which it reads too).
list="$work/four.list"
"$cli" files -a md5,sha1,sha256,sha512 "$tree" >"$list" 2>"$work/err" || fail "four algorithms: files: $(cat "$work/err")"
"$cli" check "$list" >"$work/four.out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "$list: exit $status: $(cat "$work/err")"
ok=$(grep -ac ': OK$' "$work/four.out")
[ "$ok" -eq $((4 * files)) ] || fail "$list: $ok of $((4 * files)) lines OK: $(grep -av ': OK$' "$work/four.out")"
if cksum --help 2>/dev/null | grep -q -- '--check'; then
    grep -av '\\r' "$list" | cksum -c - >"$work/cksum.out" 2>/dev/null
    agreed=$(grep -ac ': OK$' "$work/cksum.out")
    [ "$agreed" -eq $((4 * (files - 4))) ] || fail "cksum -c agrees on $agreed of $((4 * (files - 4))) lines"
fi

[ "$failures" -eq 0 ] && echo "pondmark-cli check reads back every name files wrote, for every algorithm, from lists and CSV logs"
exit $((failures > 0))
