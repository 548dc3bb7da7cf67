#!/usr/bin/env bash
# Start-up to the first painted frame, and peak resident memory, of the real program beside a
# bare Qt window with 30 plain controls. Both run under the same private Xvfb and are watched
# from outside by first_frame_probe (see its header for what "mapped" and "painted" mean).
#
#   bench/startup/run_startup.sh [RUNS=20]
set -euo pipefail
runs="${1:-20}"
source "$(dirname "$0")/xvfb_common.sh"
probe="$build/bench/first_frame_probe"
for program in "$probe" "$build/ui/merivo" "$build/bench/bare_window"; do
    [ -x "$program" ] || { echo "missing $program: build first (cmake --build --preset default)" >&2; exit 2; }
done
start_xvfb

# The median and the slowest of the numbers on standard input.
summary() {
    sort -n | awk '{ v[NR] = $1 } END { printf "median %.1f  min %.1f  max %.1f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'
}

measure() {
    local name="$1"; shift
    local out mapped painted rss
    mapped=(); painted=(); rss=()
    "$probe" first-frame --hold 300 -- "$@" >/dev/null 2>&1 || true  # one warm-up run: page cache, fonts
    for _ in $(seq "$runs"); do
        out="$(timeout 30 "$probe" first-frame --hold 300 -- "$@" 2>/dev/null)" || { echo "$name: run failed: $out" >&2; exit 1; }
        mapped+=("$(sed -n 's/.*mapped_ms=\([0-9.-]*\).*/\1/p' <<<"$out")")
        painted+=("$(sed -n 's/.*painted_ms=\([0-9.-]*\).*/\1/p' <<<"$out")")
        rss+=("$(sed -n 's/.*maxrss_kib=\([0-9]*\).*/\1/p' <<<"$out")")
    done
    printf '%-12s mapped ms:  %s\n' "$name" "$(printf '%s\n' "${mapped[@]}" | summary)"
    printf '%-12s painted ms: %s\n' "$name" "$(printf '%s\n' "${painted[@]}" | summary)"
    printf '%-12s peak RSS KiB: %s\n' "$name" "$(printf '%s\n' "${rss[@]}" | summary)"
}

echo "runs per program: $runs (after one warm-up run each)"
measure merivo "$build/ui/merivo"
measure bare_window "$build/bench/bare_window"
