# Sourced by the scripts that run the Windows build under wine: finds wine, installing it when it
# is missing, and makes a wine prefix. A machine without wine skips the leg, it does not fail it:
# make_prefix calls skip, which the script defines, and find_wine fails saying why.

# Debian's apt runs its downloads as its own user, which some containers do not let run gpgv:
# then the lists are fetched as root. apt counts a list it could not verify as a warning, which
# would leave the i386 lists unfetched, so any error is a failure here.
apt_update() {
    $sudo apt-get update -q --error-on=any || $sudo apt-get update -q --error-on=any -o APT::Sandbox::User=root
}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# wine makes a Windows name into a Linux one in the locale's character set: with none set (a bare
# machine, a job started with an empty environment) a name outside ASCII cannot be made at all.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
*UTF-8* | *utf8*) ;;
*) export LC_ALL=C.UTF-8 ;;
esac

# wine_program 64|32: the wine that runs 64-bit or 32-bit programs. Debian's wine64 runs 64-bit
# programs alone; wine32, of the i386 architecture, brings the loader of 32-bit ones.
wine_program() {
    local bits=$1 candidates=()
    if [ "$bits" = 64 ]; then
        candidates=(wine64 /usr/lib/wine/wine64)
    else
        candidates=(/usr/lib/wine/wine)
    fi
    local candidate
    for candidate in "${candidates[@]}"; do
        command -v "$candidate" >/dev/null 2>&1 && { command -v "$candidate"; return; }
    done
    return 1
}

# find_wine 64|32: wine_program, installing it first when it is missing; fails, saying why on
# standard error, when it cannot be had.
find_wine() {
    local bits=$1 package=wine64
    [ "$bits" = 32 ] && package=wine32:i386
    wine_program "$bits" && return
    echo "Installing: $package" >&2
    if [ "$bits" = 32 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    apt_update >&2 || true
    DEBIAN_FRONTEND=noninteractive timeout 1200 $sudo apt-get install -y -q --no-install-recommends "$package" >&2 ||
        { echo "$package could not be installed" >&2; return 1; }
    wine_program "$bits" || { echo "$package is installed but no wine program was found" >&2; return 1; }
}

# make_prefix WINE 64|32: a prefix of a 64-bit or a 32-bit Windows at $WINEPREFIX, which WINE (of
# the same bits) makes. Mono and Gecko are not wanted: asking for them would wait on a dialog.
make_prefix() {
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win$2
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        timeout -k 10 300 "$1" wineboot -i >/dev/null 2>&1 || skip "wineboot could not make a wine prefix"
        # The prefix is written to the end only when its server ends; until then programs may find
        # it half made.
        local server
        server=$(command -v wineserver || echo /usr/lib/wine/wineserver)
        timeout -k 10 120 "$server" -w || true
    fi
}
