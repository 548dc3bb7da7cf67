# shellcheck shell=bash
# Sourced by the start-up benches (run_startup.sh on Linux, run_startup_wine.sh under Wine): the
# program and the floor started in turns under first_frame_probe, and the report of the rounds.
# The caller sets probe (first_frame_probe), hold (milliseconds each program is held after its
# first frame) and the commands that start the two, the arrays merivo_command and floor_command.
#
#   start_once COMMAND...          one start under the probe; prints "mapped painted rss cpu"
#   interleaved_rounds RUNS FILE   one warm-up start of each, then RUNS rounds into FILE, each
#                                  line "round program mapped painted rss cpu"
#   report TITLE FILE              medians, ranges, per-round differences and ratios
#
# The order alternates, merivo first in odd rounds and the floor first in even ones: the first
# start of a round takes a little longer than the second (the same program in both places shows
# it), and alternating shares that out evenly.
# shellcheck disable=SC2154 # probe, hold and the two commands come from the caller

start_once() {
    local out
    out="$(timeout 60 "$probe" first-frame --hold "$hold" -- "$@" 2>/dev/null)" || {
        echo "$*: start failed: $out" >&2
        return 1
    }
    sed -n 's/.*mapped_ms=\([0-9.-]*\) painted_ms=\([0-9.-]*\) maxrss_kib=\([0-9]*\) cpu_ms=\([0-9.]*\).*/\1 \2 \3 \4/p' <<<"$out"
}

interleaved_rounds() {
    local runs=$1 results=$2 round name line order
    # Warm-up: the page cache, font caches, bus services (and Wine's own, under Wine).
    start_once "${merivo_command[@]}" >/dev/null || return 1
    start_once "${floor_command[@]}" >/dev/null || return 1
    : >"$results"
    for round in $(seq "$runs"); do
        order=(merivo floor)
        [ $((round % 2)) -eq 1 ] || order=(floor merivo)
        for name in "${order[@]}"; do
            local -n command="${name}_command"
            line="$(start_once "${command[@]}")" || return 1
            unset -n command
            echo "$round $name $line" >>"$results"
        done
    done
}

# Per figure: medians, ranges, the median of the per-round differences and the ratio of the
# medians; for the first painted frame also the mean per-round difference and the ratio, each
# with a 95% confidence interval.
report() {
    awk -v title="$1" '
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
            printf "%s: %d rounds (each program first in every other one), after one warm-up start of each\n", title, n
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
            half = 1.96 * sqrt(spread / n)
            printf "  start-up ratio (first painted frame, median merivo / median floor): %.2fx  (median per-round difference %+.1f ms)\n", ratio[4], diff[4]
            printf "  first painted frame, mean per-round difference:                     %+.1f ms, 95%% interval %+.1f to %+.1f ms\n", mean, mean - half, mean + half
            # The ratio of the medians again from rounds drawn at random with replacement, a
            # round keeping its pair of starts: the middle 95% of 2000 such draws.
            srand(1)
            for (k = 1; k <= 2000; k++) {
                for (r = 1; r <= n; r++) { pick = 1 + int(rand() * n); m[r] = value["merivo", 4, pick]; b[r] = value["floor", 4, pick] }
                drawn[k] = median(m, n) / median(b, n)
            }
            median(drawn, 2000)
            printf "  start-up ratio, 95%% interval (bootstrap over the rounds):            %.3fx to %.3fx\n", drawn[50], drawn[1951]
            printf "  peak-RSS ratio (median merivo / median floor):                      %.2fx  (median per-round difference %+.0f KiB)\n", ratio[5], diff[5]
        }' "$2"
}
