#!/usr/bin/env bash
# The progress line of a long run: on a terminal (the pseudo-terminal of util-linux's script) one
# line on standard error redrawn in place and taken away before the results; into a file none at
# all, unless --progress asks for it; --no-progress leaves it off on a terminal too.
#   progress_on_terminal.sh PONDMARK-CLI
set -uo pipefail
cli=$1
command -v script >/dev/null || { echo "util-linux's script is missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# A disk image of zeros, long enough to outlast the first drawing of the line on any machine with
# its MD5 and SHA-512, and a pipe written in two halves 1.5 s apart, which does however fast the
# machine is.
image="$work/disk.img"
truncate -s 512M "$image"
pipe="$work/pipe"
slow_pipe() {
    rm -f "$pipe"
    mkfifo "$pipe"
    { head -c 1048576 /dev/zero; sleep 1.5; head -c 1048576 /dev/zero; } >"$pipe" &
}
# What a terminal shows of a drawing: a carriage return, the figures, the rate.
drawn=$'\r[^\r]*/s'

# Into a file, no progress at all; forced, the line is there, so the run lasted long enough for one.
"$cli" disk -a md5,sha512 "$image" >"$work/out" 2>"$work/log" || fail "disk: exit $?: $(cat "$work/log")"
[ -s "$work/log" ] && fail "disk 2>log: standard error holds $(od -c "$work/log" | head -3)"
[ "$(grep -c '^Computed' "$work/out")" -eq 3 ] || fail "disk: results: $(cat "$work/out")"
"$cli" disk --progress -a md5,sha512 "$image" >/dev/null 2>"$work/log"
grep -aEq "$drawn" "$work/log" || fail "disk --progress 2>log: no line drawn: $(od -c "$work/log" | head -3)"
slow_pipe
"$cli" file "$pipe" >/dev/null 2>"$work/log"
[ -s "$work/log" ] && fail "file 2>log: standard error holds $(od -c "$work/log" | head -3)"
slow_pipe
"$cli" file --progress "$pipe" >/dev/null 2>"$work/log"
grep -aEq "$drawn" "$work/log" || fail "file --progress 2>log: no line drawn: $(od -c "$work/log" | head -3)"
grep -q $'\r *\r$' "$work/log" || fail "file --progress: the line is not taken away at the end: $(od -c "$work/log" | tail -3)"

# On a terminal: drawn, and taken away before the results, which begin their line.
script -qec "'$cli' disk -a md5,sha512 '$image'" /dev/null >"$work/terminal" 2>&1
grep -aEq "$drawn" "$work/terminal" || fail "disk on a terminal: no line drawn: $(od -c "$work/terminal" | head -5)"
grep -aq $'\r *\rDisk ID: ' "$work/terminal" || fail "disk on a terminal: the line is not taken away for the results"
[ "$(grep -ac '^Computed' "$work/terminal")" -eq 3 ] || fail "disk on a terminal: results: $(cat -A "$work/terminal")"
slow_pipe
script -qec "'$cli' file -a md5,sha256 '$pipe'" /dev/null >"$work/terminal" 2>&1
grep -aq $'\r0 of 1 file, 2 MiB, ' "$work/terminal" ||
    fail "file on a terminal: no line drawn: $(cat -A "$work/terminal" | head -5)"
grep -aq $'\r *\rMD5 (' "$work/terminal" || fail "file on a terminal: the line is not taken away for the digests"
slow_pipe
script -qec "'$cli' file --no-progress '$pipe'" /dev/null >"$work/terminal" 2>&1
grep -aEq "$drawn" "$work/terminal" && fail "file --no-progress on a terminal: a line drawn: $(cat -A "$work/terminal")"
wait

[ "$failures" -eq 0 ] && echo "a progress line on a terminal, taken away for the results; none into a file"
exit $((failures > 0))
