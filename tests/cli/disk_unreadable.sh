#!/usr/bin/env bash
# pondmark-cli disk on a device the user may not read: an error that names it and says what
# reading a disk needs, and exit status 2. Runs as a user without privileges.
#   disk_unreadable.sh PONDMARK-CLI RUN-UNPRIVILEGED
set -uo pipefail
cli=$1
unprivileged=$2
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT

printf abc >"$work/disk.img"
chmod 000 "$work/disk.img"
"$unprivileged" "$cli" disk "$work/disk.img" >"$work/out" 2>"$work/err"
status=$?
expected="pondmark-cli: \"$work/disk.img\" cannot be read: Permission denied; reading a disk needs root, or membership of the disk group"
if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$expected" ]; then
    echo "FAIL exit $status, stdout '$(cat "$work/out")', stderr '$(cat "$work/err")'"
    exit 1
fi
echo "unreadable device refused"
