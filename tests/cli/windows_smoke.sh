#!/usr/bin/env bash
# pondmark-cli.exe under wine gives the digests the Linux build gives: of single files and of a
# folder run through a tree whose names are not ASCII, with every algorithm.
#   windows_smoke.sh LINUX-CLI WINDOWS-CLI WORK-FOLDER WINE...
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
work=$3
shift 3
wine=("$@")

rm -rf "$work"
mkdir -p "$work"
cd "$work"
tree="dössier 日本"
mkdir -p "$tree/Ünter ordner"
printf 'abc' >"$tree/a.txt"
seq 1 30000 >"$tree/Ünter ordner/zahlen €.txt"
: >"$tree/Ünter ordner/leer"
printf 'Mixed' >"$tree/Mixed Case.TXT"

# wine shows a Linux path /x/y as Z:\x\y.
as_linux() { tr -d '\r' | sed -e 's|  Z:\\|  \\|' -e 's|\\|/|g'; }
as_verdicts() { tr -d '\r' | sed -e 's|^Z:\\|\\|' -e 's|\\|/|g'; }

failures=0
same() { # WHAT LINUX-OUTPUT WINDOWS-OUTPUT
    if [ "$2" != "$3" ]; then
        echo "FAIL $1:"
        diff <(echo "$2") <(echo "$3") || true
        failures=$((failures + 1))
    fi
}

files=("$tree/a.txt" "$tree/Ünter ordner/zahlen €.txt" "$tree/Ünter ordner/leer" "$tree/Mixed Case.TXT")
for algorithm in md5 sha1 sha256 sha512; do
    same "file -a $algorithm" "$("$linux" file -a "$algorithm" "${files[@]}")" \
        "$(timeout 120 "${wine[@]}" "$windows" file -a "$algorithm" "${files[@]}" | tr -d '\r')"
    # The walk's order is the file system's, which may differ between the two; the summary line
    # holds the time taken.
    same "files -a $algorithm" "$("$linux" files -a "$algorithm" "$tree" | sed '$d' | sort)" \
        "$(timeout 120 "${wine[@]}" "$windows" files -a "$algorithm" "$tree" | as_linux | sed '$d' | sort)"
done
same "text" "$("$linux" text 'Grüße')" "$(timeout 120 "${wine[@]}" "$windows" text 'Grüße' | tr -d '\r')"
same "compare-dirs verdict" "MATCH!" \
    "$(timeout 120 "${wine[@]}" "$windows" compare-dirs "$tree" "$tree" | tr -d '\r' | grep -x 'MATCH!' || true)"
timeout 120 "${wine[@]}" "$windows" files --csv "log ö.csv" "$tree" >/dev/null
[ -s "log ö.csv" ] || { echo "FAIL files --csv wrote no 'log ö.csv'"; failures=$((failures + 1)); }

# A list the Windows build made is checked by it, its names as written there.
timeout 120 "${wine[@]}" "$windows" files -a sha256 "$tree" >list.txt
same "check of its own list" "$("$linux" files -a sha256 "$tree" | sed '$d' | sed 's|^.*  \(.*\)$|\1: OK|' | sort)" \
    "$(timeout 120 "${wine[@]}" "$windows" check list.txt | as_verdicts | sort)"

[ "$failures" -eq 0 ] && echo "pondmark-cli.exe agrees with the Linux build"
exit $((failures > 0))
