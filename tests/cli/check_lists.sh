#!/usr/bin/env bash
# pondmark-cli check reads the lists other tools make, and its own: a tree checked against lists
# made by sha1sum, sha256sum --tag, pondmark-cli files and its CSV log, then again after one file
# changed and one went.
#   check_lists.sh PONDMARK-CLI
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

mkdir -p "$work/tree/sub" "$work/lists"
printf 'one\n' >"$work/tree/one.txt"
printf 'two\n' >"$work/tree/sub/two words.txt"
: >"$work/tree/empty"
(cd "$work/tree" && sha1sum one.txt "sub/two words.txt" empty) >"$work/tree/sha1.list"
(cd "$work/tree" && sha256sum --tag one.txt "sub/two words.txt" empty) >"$work/tree/sha256.tags"
"$cli" files "$work/tree" >"$work/lists/files.list" 2>/dev/null
"$cli" files -a sha512 --csv "$work/lists/files.csv" "$work/tree" >/dev/null 2>&1

for list in "$work/tree/sha1.list" "$work/tree/sha256.tags" "$work/lists/files.list" "$work/lists/files.csv"; do
    out=$("$cli" check "$list" 2>&1)
    status=$?
    [ "$status" -eq 0 ] || fail "$list: exit $status: $out"
    [ "$(grep -c ': OK$' <<<"$out")" -ge 3 ] || fail "$list: not every file is OK: $out"
done

printf 'one, changed\n' >"$work/tree/one.txt"
rm "$work/tree/sub/two words.txt"
for list in "$work/tree/sha1.list" "$work/lists/files.csv"; do
    "$cli" check "$list" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$list after the change: exit $status"
    grep -q 'one.txt: FAILED$' "$work/out" || fail "$list: the changed file: $(cat "$work/out")"
    grep -q 'two words.txt: FAILED open or read$' "$work/out" || fail "$list: the missing file: $(cat "$work/out")"
    grep -q 'empty: OK$' "$work/out" || fail "$list: the empty file: $(cat "$work/out")"
    grep -q 'WARNING: 1 computed checksum did NOT match' "$work/err" || fail "$list: warnings: $(cat "$work/err")"
    grep -q 'WARNING: 1 listed file could not be read' "$work/err" || fail "$list: warnings: $(cat "$work/err")"
done

[ "$failures" -eq 0 ] && echo "pondmark-cli check reads sha1sum's, sha256sum --tag's and its own lists"
exit $((failures > 0))
