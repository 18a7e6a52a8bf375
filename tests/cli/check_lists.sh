#!/usr/bin/env bash
# pondmark-cli check reads the lists other tools make, and its own: a tree checked against lists
# made by md5sum (also with one space, as BSD's md5 -r writes them), sha1sum, sha256sum --tag
# (also behind a blank and a backslash), OpenSSL, hashdeep, pondmark-cli files and its CSV log,
# then again after one file changed and one went. A b2sum list, whose digests are as long as
# SHA-512's, fails with a word that the algorithm was guessed.
#   check_lists.sh PONDMARK-CLI
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
guessed="the algorithm was taken from the digest's length"

mkdir -p "$work/tree/sub" "$work/lists"
printf 'one\n' >"$work/tree/one.txt"
printf 'two\n' >"$work/tree/sub/two words.txt"
: >"$work/tree/empty"
# Were a one-space list read as a two-space one, these would be "b" and "c".
printf 'b\n' >"$work/tree/ b"
printf 'c\n' >"$work/tree/*c"
files=(one.txt "sub/two words.txt" empty " b" "*c")
cd "$work/tree" || exit 1
md5sum "${files[@]}" >md5.list
sed 's/  / /' md5.list >md5-r.list
sha1sum "${files[@]}" >sha1.list
sha256sum --tag "${files[@]}" >sha256.tags
sed 's/^/ \\/' sha256.tags >sha256-blanks.tags
# OpenSSL writes "MD5(NAME)= DIGEST" and "SHA1(NAME)= DIGEST"; without it, the same lines.
if command -v openssl >/dev/null; then
    { openssl dgst -md5 one.txt "sub/two words.txt" && openssl dgst -sha1 empty; } >openssl.list
else
    { md5sum one.txt "sub/two words.txt" | sed -E 's/^([0-9a-f]+)  (.*)$/MD5(\2)= \1/' &&
        sha1sum empty | sed -E 's/^([0-9a-f]+)  (.*)$/SHA1(\2)= \1/'; } >openssl.list
fi
# As hashdeep -l writes it.
printf '%s\n' '%%%% HASHDEEP-1.0' '%%%% size,md5,sha256,filename' "## Invoked from: $work/tree" \
    '## # hashdeep -l one.txt sub/two words.txt empty' '## ' \
    '4,5bbf5a52328e7439ae6e719dfe712200,2c8b08da5ce60398e1f19af0e5dccc744df274b826abe585eaba68c525434806,one.txt' \
    '4,c193497a1a06b2c72230e6146ff47080,27dd8ed44a83ff94d557f9fd0412ed5a8cbca69ea04922d88c01184a07300a5a,sub/two words.txt' \
    '0,d41d8cd98f00b204e9800998ecf8427e,e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855,empty' \
    >hashdeep.list
b2sum "${files[@]}" >b2.list
cd - >/dev/null || exit 1
"$cli" files "$work/tree" >"$work/lists/files.list" 2>/dev/null
"$cli" files -a sha512 --csv "$work/lists/files.csv" "$work/tree" >/dev/null 2>&1

# Each list, and whether its algorithm is told from its digests' length.
lists=("$work/tree/md5.list" yes "$work/tree/md5-r.list" yes "$work/tree/sha1.list" yes
    "$work/tree/sha256.tags" no "$work/tree/sha256-blanks.tags" no "$work/tree/openssl.list" no
    "$work/tree/hashdeep.list" no "$work/lists/files.list" yes "$work/lists/files.csv" yes)
for ((i = 0; i < ${#lists[@]}; i += 2)); do
    list=${lists[i]}
    out=$("$cli" check --strict "$list" 2>&1)
    status=$?
    [ "$status" -eq 0 ] || fail "$list: exit $status: $out"
    [ "$(grep -c ': OK$' <<<"$out")" -ge 3 ] || fail "$list: not every file is OK: $out"
    grep -q 'FAILED' <<<"$out" && fail "$list: a file failed: $out"
done

printf 'one, changed\n' >"$work/tree/one.txt"
rm "$work/tree/sub/two words.txt"
for ((i = 0; i < ${#lists[@]}; i += 2)); do
    list=${lists[i]}
    "$cli" check "$list" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$list after the change: exit $status"
    grep -q 'one.txt: FAILED$' "$work/out" || fail "$list: the changed file: $(cat "$work/out")"
    grep -q 'two words.txt: FAILED open or read$' "$work/out" || fail "$list: the missing file: $(cat "$work/out")"
    grep -q 'empty: OK$' "$work/out" || fail "$list: the empty file: $(cat "$work/out")"
    grep -q 'WARNING: 1 computed checksum did NOT match' "$work/err" || fail "$list: warnings: $(cat "$work/err")"
    grep -q 'WARNING: 1 listed file could not be read' "$work/err" || fail "$list: warnings: $(cat "$work/err")"
    [ "$(grep -c "$guessed" "$work/err")" -eq "$([ "${lists[i + 1]}" = yes ] && echo 1 || echo 0)" ] ||
        fail "$list: the word on the algorithm: $(cat "$work/err")"
done

# Every file of the b2sum list fails, and the algorithm taken is named once; -a takes the word away.
"$cli" check "$work/tree/b2.list" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "b2.list: exit status"
grep -q '^empty: FAILED$' "$work/out" || fail "b2.list: $(cat "$work/out")"
[ "$(grep -cx "pondmark-cli: $guessed (SHA-512); use -a to choose" "$work/err")" -eq 1 ] ||
    fail "b2.list: the word on the algorithm: $(cat "$work/err")"
"$cli" check -a sha512 "$work/tree/b2.list" >/dev/null 2>"$work/err"
grep -q "$guessed" "$work/err" && fail "b2.list with -a: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "pondmark-cli check reads md5sum's, sha1sum's, sha256sum --tag's, OpenSSL's, hashdeep's and its own lists"
exit $((failures > 0))
