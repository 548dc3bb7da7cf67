#!/usr/bin/env bash
# Start-up to the first painted frame of Merivo.exe under Wine beside the floor, bare_window.exe:
# the same window in plain Qt, built in the same Windows build against the same Qt for Windows.
# The Windows counterpart of run_startup.sh, with its rounds and report (rounds.sh).
#
#   bench/startup/run_startup_wine.sh [RUNS=50] [--build DIR] [--hold MS] [--calibrate]
#
# --build DIR   the Windows build folder (default MERIVO_WINDOWS_BUILD_DIR, else build/windows),
#               whose Merivo.exe and bare_window.exe are timed. They run with the DLLs of
#               the Qt for Windows that folder was configured with (its MERIVO_WINDOWS_QT), so a
#               folder configured with -DMERIVO_WINDOWS_QT_PREFIX=QT times that Qt.
# --calibrate   bare_window.exe in both places: every difference is then the bench's own.
#
# Both run on one private Xvfb with a window manager (Wine's windows are framed by one on a
# desktop) in one Wine session, kept for the whole run in a Wine prefix of the bench's own, so
# that a test run going on beside it shares neither. Each start is `wine PROGRAM.exe` under the
# Linux build's first_frame_probe (MERIVO_BUILD_DIR, else build/default), which finds the
# window by the _NET_WM_PID that Wine gives it (the process that was started) and times it from
# the start to mapped and to painted as on Linux: all of Wine's own start of a process is in
# both figures. Peak RSS and CPU are those of that process alone, not the Wine server's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tools/desktop.sh
source "$here/../../tools/desktop.sh"
# shellcheck source=programs.sh
source "$here/programs.sh"
# shellcheck source=rounds.sh
source "$here/rounds.sh"
runs=50
hold=300
calibrate=false
while [ $# -gt 0 ]; do
    case "$1" in
        --build) windows_build=$(realpath "$2"); shift 2 ;;
        --hold) hold="$2"; shift 2 ;;
        --calibrate) calibrate=true; shift ;;
        [0-9]*) runs="$1"; shift ;;
        *) echo "usage: $0 [RUNS=50] [--build DIR] [--hold MS] [--calibrate]" >&2; exit 2 ;;
    esac
done

need_programs probe merivo_exe floor_exe
MERIVO_WINDOWS_QT=$(sed -n 's/^MERIVO_WINDOWS_QT:INTERNAL=//p' "$windows_build/CMakeCache.txt")
[[ -f $MERIVO_WINDOWS_QT/.complete ]] ||
    { echo "$windows_build names no complete Qt for Windows (${MERIVO_WINDOWS_QT:-none})" >&2; exit 2; }
export MERIVO_WINDOWS_QT
# shellcheck source=../../tools/windows/wine-environment.sh
source "$here/../../tools/windows/wine-environment.sh"
if $calibrate; then
    merivo_exe="$floor_exe"
    echo "calibration: bare_window.exe in both places, so every difference below is the bench's own"
fi

start_virtual_display 1024x768
start_window_manager
start_wine_session "$(bash "$here/../../tools/windows/wine-run.sh" --print-prefix)-startup-bench" >/dev/null
results="$(work_dir)/results"
merivo_command=(wine "$merivo_exe")
floor_command=(wine "$floor_exe")
interleaved_rounds "$runs" "$results" || exit 1
report "wine" "$results"
echo "Qt for Windows: $MERIVO_WINDOWS_QT"
echo "build: $windows_build; $(wine --version); display $DISPLAY; load average now $(cut -d' ' -f1-3 /proc/loadavg)"
