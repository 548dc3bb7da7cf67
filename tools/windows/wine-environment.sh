# shellcheck shell=bash
# Sourced by wine-run.sh and by what starts the build's Windows programs under Wine itself (the
# start-up bench, which times each start and so runs wine directly): the environment they run
# in. Qt's DLLs come from $MERIVO_WINDOWS_QT, else from the Qt that build-qt.sh builds.

_export_wine_environment() {
    local here name qt dll dir winepath=
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    export WINEARCH=win64
    export WINEDEBUG=${WINEDEBUG:--all}
    # No Mono or Gecko install prompts, and no menu entries on the host for what gets installed.
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

    # Without a console window, which a program under Wine has not, Qt writes its messages and
    # Qt Test its results to the debug log; this sends them to standard error and output.
    export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
    # Wine keeps the host's QT_ variables from Windows programs, since they would name Linux
    # plugins and platforms, but passes WINEQT_x on as QT_x: the ones meant for the Windows Qt
    # go that way.
    for name in QT_FORCE_STDERR_LOGGING QT_SCALE_FACTOR QT_LOGGING_RULES; do
        if [ -n "${!name+set}" ]; then export "WINE$name=${!name}"; fi
    done

    # Qt's DLLs and the MinGW runtime's, where the compiler of this Debian release has them.
    qt=${MERIVO_WINDOWS_QT:-$(bash "$here/build-qt.sh" --print-prefix)}
    local runtime_dirs=("$qt/bin")
    for dll in libstdc++-6.dll libwinpthread-1.dll; do
        runtime_dirs+=("$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")")")
    done
    for dir in "${runtime_dirs[@]}"; do
        dir=${dir//\//\\}
        winepath+="Z:$dir;"
    done
    export WINEPATH="$winepath${WINEPATH:-}"
}
_export_wine_environment
