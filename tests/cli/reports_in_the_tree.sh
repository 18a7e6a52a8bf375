#!/usr/bin/env bash
# Reports written inside the tree they report on: the walk and the listing never meet a report
# being written, whether the file system holds it without a name (tmpfs, ext4) or under a
# hidden one until it is whole (ramfs, mounted when root).
#   reports_in_the_tree.sh PONDMARK-CLI
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'umount "$work/ram" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

abc=A9993E364706816ABA3E25717850C26C9CD0D89D
# check TREE: the reports in TREE hold its one file and nothing else.
check() {
    local tree=$1
    mkdir "$tree"
    printf abc >"$tree/a.txt"
    "$cli" files --csv "$tree/log.csv" --html "$tree/log.html" "$tree" >"$work/out" 2>&1 ||
        fail "files in $tree: $(cat "$work/out")"
    [ "$(tail -n +3 "$tree/log.csv")" = "1,a.txt,$tree/,$abc,\"3 bytes (3 bytes)\","$'\r' ] ||
        fail "files in $tree wrote: $(cat "$tree/log.csv")"
    [ "$(grep -c '^<td>1</td>' "$tree/log.html")" = 1 ] || fail "the page of $tree: $(cat "$tree/log.html")"
    rm "$tree/log.csv" "$tree/log.html"
    "$cli" compare-dirs --csv-a "$tree/a.csv" --csv-b "$tree/b.csv" "$tree" "$tree" >"$work/out" 2>&1 ||
        fail "compare-dirs in $tree: $(cat "$work/out")"
    grep -qx "MATCH!" "$work/out" || fail "compare-dirs in $tree: $(cat "$work/out")"
    [ "$(tail -n +3 "$tree/a.csv")" = "1,$tree/a.txt,$abc"$'\r' ] || fail "compare-dirs in $tree wrote: $(cat "$tree/a.csv")"
}

check "$work/disk"
if [ "$(id -u)" -eq 0 ] && mkdir "$work/ram" && mount -t ramfs ramfs "$work/ram" 2>/dev/null; then
    check "$work/ram/tree"
else
    echo "ramfs: not tried (needs root to mount it)"
fi

[ "$failures" -eq 0 ] && echo "no report meets itself"
exit $((failures > 0))
