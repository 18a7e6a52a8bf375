#!/usr/bin/env bash
# The desktop entry and AppStream data validate, the manual page and --help name the same
# commands and options, the completion completes, and an install and the Debian package hold
# every file a desktop needs.
#   check_install.sh SOURCE-DIR BUILD-DIR
set -uo pipefail
source_dir=$1
build_dir=$2
cli="$build_dir/src/cli/pondmark-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

desktop-file-validate "$source_dir/data/pondmark.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$source_dir/data/org.pondmark.Pondmark.metainfo.xml" >"$work/appstream" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream")"

# Commands are the words after "pondmark-cli" in the synopsis; options every --word and -a.
words() { grep -oE -- '(--[a-z][a-z0-9-]*|(^| )-a\b|pondmark-cli [a-z][a-z-]*)' | sed 's/^ //' | sort -u; }
"$cli" --help | words >"$work/help"
sed -e 's/\\-/-/g' -e 's/\\f[BIR]//g' "$source_dir/doc/pondmark-cli.1" | grep -v '^\.TH\|^\.SH NAME' | words >"$work/man"
diff "$work/help" "$work/man" >"$work/words" || fail "the manual page and --help differ: $(cat "$work/words")"

expected="usr/bin/pondmark
usr/bin/pondmark-cli
usr/share/applications/pondmark.desktop
usr/share/bash-completion/completions/pondmark-cli
usr/share/icons/hicolor/128x128/apps/pondmark.png
usr/share/icons/hicolor/256x256/apps/pondmark.png
usr/share/icons/hicolor/48x48/apps/pondmark.png
usr/share/icons/hicolor/scalable/apps/pondmark.svg
usr/share/man/man1/pondmark-cli.1
usr/share/man/man1/pondmark.1
usr/share/metainfo/org.pondmark.Pondmark.metainfo.xml"
DESTDIR="$work/root" cmake --install "$build_dir" --prefix /usr >/dev/null || fail "cmake --install"
installed=$(cd "$work/root" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "installed files: $installed"

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/package" >/dev/null 2>&1 || fail "cpack"
packaged=$(dpkg-deb -c "$work"/package/pondmark_*.deb | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort)
[ "$packaged" = "$expected" ] || fail "packaged files: $packaged"
dpkg-deb -f "$work"/package/pondmark_*.deb Depends | grep -q libqt6widgets6 || fail "the package's dependencies"

# The completion offers the commands, each command's options and the algorithms.
complete_words() { # WORDS...
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _pondmark_cli; echo "${COMPREPLY[*]}"' \
        _ "$source_dir/data/completion/pondmark-cli" "$@"
}
[ "$(complete_words pondmark-cli compare-)" = "compare-files compare-dirs" ] || fail "completion of commands"
[ "$(complete_words pondmark-cli files --fl)" = "--flag-duplicates" ] || fail "completion of options"
[ "$(complete_words pondmark-cli file -a sha5)" = "sha512" ] || fail "completion of algorithms"
[ "$(complete_words pondmark-cli check --fi)" = "--files0-from" ] || fail "completion of --files0-from"
[ "$(complete_words pondmark-cli disks -)" = "-h --help" ] || fail "completion of --help"
[ "$(complete_words pondmark-cli check --au)" = "--audit" ] || fail "completion of check's options"
[ "$(complete_words pondmark-cli files -a md5,sha)" = "md5,sha1 md5,sha256 md5,sha512" ] ||
    fail "completion of a set of algorithms"
[ "$(complete_words pondmark-cli disk --no-p)" = "--no-progress" ] || fail "completion of disk's options"

[ "$failures" -eq 0 ] && echo "installs like a desktop program"
exit $((failures > 0))
