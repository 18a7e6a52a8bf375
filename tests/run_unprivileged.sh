#!/usr/bin/env bash
# Runs PROGRAM as a user without privileges: as root (which CI is), as nobody under setpriv, from
# a copy in a folder of its own that nobody may read, wherever the build is.
#   run_unprivileged.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
program=$1
shift
if [ "$(id -u)" -ne 0 ]; then
    exec "$program" "$@"
fi
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
chmod 755 "$place"
cp "$program" "$place/"
setpriv --reuid=65534 --regid=65534 --clear-groups -- "$place/$(basename "$program")" "$@"
