#!/usr/bin/env bash
# wine-run.sh PROGRAM.exe [ARGUMENTS...]
# wine-run.sh --make-prefix
# wine-run.sh --print-prefix
#
# Runs a Windows program of the cross build under Wine and exits with its exit code. CMake uses
# it as the cross-compiling emulator, so ctest runs the Windows tests through it. The Wine prefix
# is Merivo's own (${XDG_CACHE_HOME:-$HOME/.cache}/merivo/wine, or $MERIVO_WINEPREFIX), made on
# first use, or alone with --make-prefix; making it waits until its Wine session has ended, so a
# caller that keeps a Wine server running (wineserver -p) makes the prefix before starting it.
# --print-prefix only prints the prefix's folder.
# Qt's DLLs and the MinGW runtime are found through WINEPATH, so the build's programs run where
# they were built. Without a DISPLAY, the program gets a private Xvfb, and Wine is stopped with
# it so that nothing stays tied to a display that is gone.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export WINEPREFIX=${MERIVO_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/merivo/wine}
[ "${1:-}" != --print-prefix ] || { printf '%s\n' "$WINEPREFIX"; exit 0; }
# shellcheck source=wine-environment.sh
source "$here/wine-environment.sh"

if [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=../desktop.sh
    source "$here/../desktop.sh"
    start_virtual_display 1024x768
    stop_wine_at_exit
fi

# A new prefix is made once, under a lock, so that tests started together do not race for it.
mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-run: making the Wine prefix $WINEPREFIX" >&2
        wineboot --init >/dev/null 2>&1
        wineserver --wait
    fi
) 9>"$WINEPREFIX.lock"
[ "${1:-}" != --make-prefix ] || exit 0

status=0
wine "$@" || status=$?
exit "$status"
