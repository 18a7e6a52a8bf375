#!/usr/bin/env bash
# pondmark-cli where its input, its output or its reports fail, and names that try to forge
# lines: no digest of what could not be read, no success for what could not be written.
#   faulty_io.sh PONDMARK-CLI RUN-UNPRIVILEGED
set -uo pipefail
cli=$1
unprivileged=$2
work=$(mktemp -d)
chmod 755 "$work"
trap 'umount "$work/small" 2>/dev/null; chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# expect STATUS STDOUT-PATTERN STDERR-PATTERN COMMAND...: the exit status, and grep patterns
# that stdout and stderr must hold ("" for empty).
expect() {
    local status=$1 out=$2 err=$3
    shift 3
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$status" ] || fail "$*: exit $got, not $status; stderr: $(cat "$work/err")"
    if [ -z "$out" ]; then [ ! -s "$work/out" ] || fail "$*: stdout not empty: $(cat "$work/out")"
    else grep -q -- "$out" "$work/out" || fail "$*: stdout lacks '$out': $(cat "$work/out")"; fi
    if [ -z "$err" ]; then [ ! -s "$work/err" ] || fail "$*: stderr not empty: $(cat "$work/err")"
    else grep -q -- "$err" "$work/err" || fail "$*: stderr lacks '$err': $(cat "$work/err")"; fi
}

printf abc >"$work/abc.txt"
mkdir "$work/folder"

# Standard input that cannot be read is no empty input.
expect 2 "" "standard input could not be read: Is a directory" sh -c "exec '$cli' text <'$work/folder'"
expect 2 "" "standard input could not be read: Bad file descriptor" sh -c "exec '$cli' text <&-"
# A digest that could not be written is no success.
sh -c "exec '$cli' file '$work/abc.txt' >/dev/full" 2>"$work/err"
[ $? -eq 2 ] && grep -q "write error: No space left on device" "$work/err" || fail "stdout on a full device: $(cat "$work/err")"
sh -c "exec '$cli' file '$work/abc.txt' >&-" 2>"$work/err"
[ $? -eq 2 ] && grep -q "write error: Bad file descriptor" "$work/err" || fail "closed stdout: $(cat "$work/err")"

# A folder that cannot be listed is reported, with the files around it still digested.
mkdir -p "$work/tree/locked"
printf a >"$work/tree/a"
printf c >"$work/tree/locked/c"
chmod 000 "$work/tree/locked"
expect 2 "^86F7E437FAA5A7FCE15D1DDCB9EAEAEA377667B8  $work/tree/a\$" \
    "Unable to list folder \"$work/tree/locked/\": Permission denied" "$unprivileged" "$cli" files "$work/tree"
chmod 000 "$work/tree"
expect 2 "^0 files digested, 1 folder could not be listed, 0 bytes" \
    "Unable to list folder \"$work/tree/\": Permission denied" "$unprivileged" "$cli" files "$work/tree"
chmod 755 "$work/tree" "$work/tree/locked"

# A name on standard error cannot put a line of its own into the output.
forged="DA39A3EE5E6B4B0D3255BFEF95601890AFD80709  forged.txt"
mkdir "$work/names"
printf data >"$work/names/bad
$forged"
chmod 000 "$work/names/bad
$forged"
"$unprivileged" "$cli" file "$work/names/bad
$forged" >"$work/out" 2>&1
grep -qx -- "$forged" "$work/out" && fail "a name forged a line: $(cat "$work/out")"
grep -q 'bad\\nDA39' "$work/out" || fail "the name is not escaped: $(cat "$work/out")"

# A report that fails half way leaves the earlier one as it was, and nothing beside it.
if [ "$(id -u)" -eq 0 ] && mkdir "$work/small" && mount -t tmpfs -o size=16k tmpfs "$work/small"; then
    mkdir "$work/many"
    for i in $(seq 1 400); do printf "%s" "$i" >"$work/many/file-with-a-long-name-$i.txt"; done
    printf "earlier report\r\n" >"$work/small/log.csv"
    expect 2 "file-with-a-long-name-1.txt\$" "No space left on device" "$cli" files --csv "$work/small/log.csv" "$work/many"
    [ "$(cat "$work/small/log.csv")" = $'earlier report\r' ] || fail "the earlier report was damaged"
    [ "$(ls -A "$work/small")" = "log.csv" ] || fail "a partial report was left: $(ls -A "$work/small")"
    # Neither report fits: the run still ends with its summary and names each report's failure.
    for duplicates in "" --flag-duplicates; do
        expect 2 "^400 files digested" "writing \"$work/small/log.html\": No space left on device" \
            "$cli" files $duplicates --csv "$work/small/log.csv" --html "$work/small/log.html" "$work/many"
        grep -q "writing \"$work/small/log.csv\": No space left on device" "$work/err" ||
            fail "the CSV's failure is not told ($duplicates): $(cat "$work/err")"
        [ "$(ls -A "$work/small")" = "log.csv" ] || fail "a partial report was left: $(ls -A "$work/small")"
    done
    expect 2 "^File Count Difference: 0" "writing \"$work/small/b.html\": No space left on device" \
        "$cli" compare-dirs --csv-a "$work/small/a.csv" --html "$work/small/b.html" "$work/many" "$work/many"
    grep -q "writing \"$work/small/a.csv\": No space left on device" "$work/err" ||
        fail "compare-dirs does not tell the CSV's failure: $(cat "$work/err")"
    [ "$(ls -A "$work/small")" = "log.csv" ] || fail "a partial report was left: $(ls -A "$work/small")"
    # The CSV fits where the HTML does not: the CSV is written whole all the same.
    mkdir "$work/few"
    printf abc >"$work/few/abc.txt"
    expect 2 "^1 files digested" "writing \"$work/small/log.html\": No space left on device" \
        sh -c "head -c 8192 /dev/zero >'$work/small/filler' && exec '$cli' files --csv '$work/small/new.csv' \
            --html '$work/small/log.html' '$work/few'"
    grep -q "^1,abc.txt,$work/few/,A9993E364706816ABA3E25717850C26C9CD0D89D," "$work/small/new.csv" ||
        fail "the CSV was not written beside the HTML that failed"
else
    echo "full disk: not tried (needs root to mount a small tmpfs)"
fi

[ "$failures" -eq 0 ] && echo "pondmark-cli fails loudly where it must"
exit $((failures > 0))
