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
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install prompts, and no menu entries on the host for what gets installed.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

# Without a console window, which a program under Wine has not, Qt writes its messages and Qt
# Test its results to the debug log; this sends them to standard error and output.
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
# Wine keeps the host's QT_ variables from Windows programs, since they would name Linux
# plugins and platforms, but passes WINEQT_x on as QT_x: the ones meant for the Windows Qt go
# that way.
for name in QT_FORCE_STDERR_LOGGING QT_SCALE_FACTOR QT_LOGGING_RULES; do
    if [ -n "${!name+set}" ]; then export "WINE$name=${!name}"; fi
done

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
qt=${MERIVO_WINDOWS_QT:-$(bash "$here/build-qt.sh" --print-prefix)}
# The MinGW runtime's folders, where the compiler of this Debian release has them.
runtime_dirs=("$qt/bin")
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    runtime_dirs+=("$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")")")
done
winepath=
for dir in "${runtime_dirs[@]}"; do winepath+="$(windows_path "$dir");"; done
export WINEPATH="$winepath${WINEPATH:-}"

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
