#!/usr/bin/env bash
# Start-up to the first painted frame, and peak resident memory, of the real program beside the
# floor, bare_window: the same window, controls, texts, font and style built directly in plain
# Qt. Both run under the same private Xvfb and are watched from outside by first_frame_probe
# (see its header for what "mapped" and "painted" mean).
#
#   bench/startup/run_startup.sh [RUNS=100] [--a11y on|off|both] [--hold MS] [--calibrate]
#
# After one warm-up start of each, the two programs start in turns, RUNS rounds, so that
# whatever else the machine does falls on both alike (rounds.sh, which run_startup_wine.sh
# shares). Reported per program: the median (and range) of each figure; per round, merivo minus
# the floor of that round, whose median is given, and for the first painted frame also its mean
# with a 95% confidence interval; and the ratio of the two medians, with a 95% interval.
#
# A start takes 80 to 150 ms here and varies by several milliseconds from one to the next, so
# a few per cent is within the bench's own noise. Measured against itself (--calibrate starts
# bare_window in both places), the floor came out between 0.99x and 1.04x over 40 rounds and
# between 0.99x and 1.03x over 100. The interval of the mean difference tells whether a
# difference is resolved.
#
# Both modes give the programs a private D-Bus session bus, as a desktop session has (the
# script runs inside dbus-run-session).
#   off   no accessibility bus: Qt's accessibility stays off.
#   on    an AT-SPI bus on that session bus (at-spi-bus-launcher) and
#         QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so that both programs join it and expose their
#         widgets, as under a screen reader. The script checks that each one did join.
# Default: both, off first (the accessibility bus, once started, stays for the rest of the run).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tools/desktop.sh
source "$here/../../tools/desktop.sh"
in_session_bus "$@"
# shellcheck source=programs.sh
source "$here/programs.sh"
# shellcheck source=rounds.sh
source "$here/rounds.sh"
runs=100
modes=(off on)
hold=300
calibrate=false
while [ $# -gt 0 ]; do
    case "$1" in
        --a11y)
            case "${2:-}" in
                on | off) modes=("$2") ;;
                both) modes=(off on) ;;
                *) echo "--a11y takes on, off or both" >&2; exit 2 ;;
            esac
            shift 2 ;;
        --hold) hold="$2"; shift 2 ;;
        --calibrate) calibrate=true; shift ;;
        [0-9]*) runs="$1"; shift ;;
        *) echo "usage: $0 [RUNS=100] [--a11y on|off|both] [--hold MS] [--calibrate]" >&2; exit 2 ;;
    esac
done

need_programs probe merivo floor
if $calibrate; then
    merivo="$floor"
    echo "calibration: bare_window in both places, so every difference below is the bench's own"
fi
command -v dbus-send >/dev/null || { echo "dbus-send is needed (apt-get install dbus-bin)" >&2; exit 2; }
start_virtual_display 1024x768
export QT_QPA_PLATFORM=xcb
results="$(work_dir)/results"

# Connections on the AT-SPI bus: a program that joined it adds one.
atspi_connection_count() {
    dbus-send --bus="$atspi_bus_address" --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.ListNames | grep -c 'string ":'
}

# Whether the program joins the AT-SPI bus: one more connection while its window is up.
check_joins_atspi() {
    local before during pid
    before="$(atspi_connection_count)"
    "$1" >/dev/null 2>&1 &
    pid=$!
    "$probe" find "$pid" >/dev/null || true
    sleep 0.2
    during="$(atspi_connection_count)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if [ "$during" -le "$before" ]; then
        echo "$(basename "$1") did not join the AT-SPI bus ($before connections before, $during with it)" >&2
        exit 1
    fi
}

merivo_command=("$merivo")
floor_command=("$floor")
summaries=()
for mode in "${modes[@]}"; do
    if [ "$mode" = on ]; then
        start_accessibility_bus
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        check_joins_atspi "$merivo"
        check_joins_atspi "$floor"
    else
        unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    fi
    interleaved_rounds "$runs" "$results" || exit 1
    summary="$(report "a11y $mode" "$results")"
    echo "$summary"
    echo
    summaries+=("$(grep -E 'ratio \(|interval' <<<"$summary" | sed "s/^ */a11y $mode: /")")
done
echo "summary ($runs rounds each, display $DISPLAY, load average now $(cut -d' ' -f1-3 /proc/loadavg)):"
printf '%s\n' "${summaries[@]}"
