#!/usr/bin/env bash
# at_windows_dpi.sh DPI PROGRAM.exe [ARGUMENTS...]
#
# Runs a Windows test program under Wine with the desktop's resolution set as Windows keeps it,
# LogPixels in HKCU\Control Panel\Desktop (96 is 100 %, 144 is 150 %). Windows takes a new
# resolution at the next sign-in, and Wine 10 likewise when its session starts (Wine 8 read it
# for every program), so the program runs in a Wine prefix of its own, in a session that starts
# with the setting in place; the prefix the other tests share is left alone.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
wine_run=$here/../tools/windows/wine-run.sh
dpi=$1
shift

prefix=$(work_dir)/wine
export MERIVO_WINEPREFIX=$prefix WINEPREFIX=$prefix
bash "$wine_run" --make-prefix </dev/null
stop_wine_at_exit
bash "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    </dev/null >/dev/null 2>&1
wineserver --wait
bash "$wine_run" "$@"
