#!/usr/bin/env bash
# pondmark-cli file gives the digests that md5sum, sha1sum, sha256sum and sha512sum give, and
# text and file - give sha1sum's digest of all of a pipe that is written in two bursts; names
# from --files0-from and lines under -z are written as sha1sum and sha256sum -z write them.
#   agrees_with_coreutils.sh PONDMARK-CLI [--large]
# --large: a sparse file of more than 4 GiB instead of the small files.
set -euo pipefail
cli=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
check() { # FILE
    for algorithm in md5 sha1 sha256 sha512; do
        ours=$("$cli" file -a "$algorithm" "$1")
        theirs="$("${algorithm}sum" "$1" | awk '{ print toupper($1) }')  $1"
        if [ "$ours" != "$theirs" ]; then
            echo "FAIL $algorithm $1: pondmark-cli gave '$ours', ${algorithm}sum '$theirs'"
            failures=$((failures + 1))
        fi
    done
}

if [ "${2:-}" = "--large" ]; then
    # Crosses 2^32 bytes; the written pieces make sure the digest is not that of zeros only.
    big="$work/over-4-gib.bin"
    truncate -s $((4 * 1024 * 1024 * 1024 + 1048576 + 3)) "$big"
    for offset in 0 1000000007 4294967290 4295000000; do
        head -c 65536 /dev/urandom | dd of="$big" bs=1 seek="$offset" conv=notrunc status=none
    done
    check "$big"
else
    for size in 1 1048576 1048577; do
        head -c "$size" /dev/urandom >"$work/$size.bin"
        check "$work/$size.bin"
    done
    # An empty file is not digested; empty input is, as the tools digest it.
    : >"$work/empty"
    for algorithm in md5 sha1 sha256 sha512; do
        [ "$("$cli" file -a "$algorithm" "$work/empty")" = "NOT COMPUTED, ZERO BYTE FILE  $work/empty" ] ||
            { echo "FAIL $algorithm: empty file"; failures=$((failures + 1)); }
        [ "$("$cli" text -a "$algorithm" <"$work/empty")" = "$("${algorithm}sum" "$work/empty" | awk '{ print toupper($1) }')" ] ||
            { echo "FAIL $algorithm: empty input"; failures=$((failures + 1)); }
    done
    # A pipe is read to its end, not only as far as had come when the reading began.
    twelve=$(printf 12 | sha1sum | awk '{ print toupper($1) }')
    bursts() { printf 1; sleep 0.2; printf 2; }
    [ "$(bursts | "$cli" text)" = "$twelve" ] ||
        { echo "FAIL text: a pipe written in two bursts"; failures=$((failures + 1)); }
    [ "$(bursts | "$cli" file -)" = "$twelve  -" ] ||
        { echo "FAIL file -: a pipe written in two bursts"; failures=$((failures + 1)); }

    # Names with a blank, a line break and a backslash, taken from --files0-from and written under
    # -z, byte for byte as sha1sum and sha256sum -z write them, but for the digests' case. The
    # names hold no a to f, which would be upper-cased with the digests.
    names=("SP ACE" $'NEW\nLINE' 'BACK\SLASH' "PLAIN")
    mkdir "$work/names"
    cd "$work/names"
    for name in "${names[@]}"; do printf '%s' "$name" >"$name"; done
    printf '%s\0' "${names[@]}" >"$work/names0"
    same() { # WHAT: the two outputs are in $work/ours and $work/theirs
        cmp -s "$work/ours" "$work/theirs" ||
            { echo "FAIL $1:"; od -c "$work/ours"; od -c "$work/theirs"; failures=$((failures + 1)); }
    }
    "$cli" file --files0-from "$work/names0" >"$work/ours"
    sha1sum "${names[@]}" | tr a-f A-F >"$work/theirs"
    same "file --files0-from, escaped as sha1sum escapes"
    "$cli" file -z --files0-from - <"$work/names0" >"$work/ours"
    sha1sum -z "${names[@]}" | tr a-f A-F >"$work/theirs"
    same "file -z --files0-from -"
    "$cli" file -z -a sha256 "${names[@]}" >"$work/ours"
    sha256sum -z "${names[@]}" | tr a-f A-F >"$work/theirs"
    same "file -z -a sha256"
    # The last line is the summary; the files come in the order find lists them.
    "$cli" files -z -a sha256 "$work/names" | head -z -n -1 >"$work/ours"
    find "$work/names" -type f -print0 | xargs -0 sha256sum -z | sed -z 's/^[0-9a-f]*/\U&/' >"$work/theirs"
    same "files -z -a sha256"
    # An empty name is told as wc tells it.
    if printf 'PLAIN\0\0' | "$cli" file --files0-from - 2>"$work/ours" >/dev/null; then
        echo "FAIL an empty name: exit status 0"
        failures=$((failures + 1))
    fi
    printf 'PLAIN\0\0' | wc -c --files0-from=- 2>"$work/theirs" >/dev/null || true
    sed -i 's/^pondmark-cli: //' "$work/ours"
    sed -i 's/^wc: //' "$work/theirs"
    same "an empty name"
fi

[ "$failures" -eq 0 ] && echo "pondmark-cli agrees with coreutils"
exit $((failures > 0))
