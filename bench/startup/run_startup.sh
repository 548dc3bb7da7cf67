#!/usr/bin/env bash
# Start-up to the first painted frame, and peak resident memory, of the real program beside the
# floor, bare_window: the same window, controls, texts, font and style built directly in plain
# Qt. Both run under the same private Xvfb and are watched from outside by first_frame_probe
# (see its header for what "mapped" and "painted" mean).
#
#   bench/startup/run_startup.sh [RUNS=100] [--a11y on|off|both] [--hold MS] [--calibrate]
#
# After one warm-up start of each, the two programs start in turns, RUNS rounds, so that
# whatever else the machine does falls on both alike. The order alternates, merivo first in odd
# rounds and the floor first in even ones: the first start of a round takes about a
# millisecond longer than the second (the same program in both places shows it), and
# alternating shares that out evenly. Reported per program: the
# median (and range) of each figure; per round, merivo minus the floor of that round, whose
# median is given, and for the first painted frame also its mean with a 95% confidence
# interval; and the ratio of the two medians.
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

# One start under the probe; prints "mapped painted rss cpu".
start_once() {
    local out
    out="$(timeout 30 "$probe" first-frame --hold "$hold" -- "$1" 2>/dev/null)" || {
        echo "$(basename "$1"): start failed: $out" >&2
        return 1
    }
    sed -n 's/.*mapped_ms=\([0-9.-]*\) painted_ms=\([0-9.-]*\) maxrss_kib=\([0-9]*\) cpu_ms=\([0-9.]*\).*/\1 \2 \3 \4/p' <<<"$out"
}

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

# Per figure: medians, ranges, the median of the per-round differences and the ratio of the
# medians. Input lines: round program mapped painted rss cpu.
report() {
    awk -v mode="$1" -v runs="$runs" '
        function median(a, n,    i, j, t) {
            for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        function minimum(a, n,    i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] < m) m = a[i]; return m }
        function maximum(a, n,    i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] > m) m = a[i]; return m }
        {
            for (f = 3; f <= 6; f++) value[$2, f, $1] = $f
            rounds[$1] = 1
        }
        END {
            n = 0
            for (r in rounds) n++
            name[3] = "mapped (ms)"; name[4] = "first painted frame (ms)"
            name[5] = "peak RSS (KiB)"; name[6] = "CPU, whole run (ms)"
            printf "a11y %s: %d rounds (each program first in every other one), after one warm-up start of each\n", mode, n
            printf "  %-26s %-24s %-24s %-16s %s\n", "", "merivo median (range)", "floor median (range)", "merivo - floor", "ratio"
            for (f = 3; f <= 6; f++) {
                for (r = 1; r <= n; r++) { m[r] = value["merivo", f, r]; b[r] = value["floor", f, r]; d[r] = m[r] - b[r] }
                fmt = f == 5 ? "%.0f" : "%.1f"
                mm = median(m, n); bm = median(b, n); dm = median(d, n)
                ms = sprintf(fmt " (" fmt "-" fmt ")", mm, minimum(m, n), maximum(m, n))
                bs = sprintf(fmt " (" fmt "-" fmt ")", bm, minimum(b, n), maximum(b, n))
                printf "  %-26s %-24s %-24s %-16s %.2fx\n", name[f], ms, bs, sprintf("%+" substr(fmt, 2), dm), mm / bm
                ratio[f] = mm / bm; diff[f] = dm
            }
            for (r = 1; r <= n; r++) d[r] = value["merivo", 4, r] - value["floor", 4, r]
            mean = 0; for (r = 1; r <= n; r++) mean += d[r] / n
            spread = 0; for (r = 1; r <= n; r++) spread += (d[r] - mean) ^ 2 / (n - 1)
            printf "  start-up ratio (first painted frame, median merivo / median floor): %.2fx  (median per-round difference %+.1f ms)\n", ratio[4], diff[4]
            printf "  first painted frame, mean per-round difference:                     %+.1f ms, 95%% interval %+.1f to %+.1f ms\n", mean, mean - 1.96 * sqrt(spread / n), mean + 1.96 * sqrt(spread / n)
            printf "  peak-RSS ratio (median merivo / median floor):                      %.2fx  (median per-round difference %+.0f KiB)\n", ratio[5], diff[5]
        }' "$2"
}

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
    start_once "$merivo" >/dev/null || exit 1  # warm-up: page cache, font caches, bus services
    start_once "$floor" >/dev/null || exit 1
    : >"$results"
    for round in $(seq "$runs"); do
        order=(merivo floor)
        [ $((round % 2)) -eq 1 ] || order=(floor merivo)
        for name in "${order[@]}"; do
            line="$(start_once "${!name}")" || exit 1
            echo "$round $name $line" >>"$results"
        done
    done
    summary="$(report "$mode" "$results")"
    echo "$summary"
    echo
    summaries+=("$(grep -E 'ratio \(|interval' <<<"$summary" | sed "s/^ */a11y $mode: /")")
done
echo "summary ($runs rounds each, display $DISPLAY, load average now $(cut -d' ' -f1-3 /proc/loadavg)):"
printf '%s\n' "${summaries[@]}"
