#!/usr/bin/env bash
# at_windows_dpi.sh DPI PROGRAM.exe [ARGUMENTS...]
#
# Runs a Windows test program under Wine with the desktop's resolution set as Windows keeps it,
# LogPixels in HKCU\Control Panel\Desktop (96 is 100 %, 144 is 150 %), and puts the setting
# back afterwards, on every way out, since all the tests share one Wine prefix.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
wine_run=$here/../tools/windows/wine-run.sh
dpi=$1
shift
key='HKCU\Control Panel\Desktop'

set_log_pixels() {
    bash "$wine_run" reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
set_log_pixels "$dpi"
on_exit "set_log_pixels 96"
bash "$wine_run" "$@"
