#!/usr/bin/env bash
# A short fuzzing run for the test suite: builds the target in the `fuzz` preset if needed and
# fuzzes for about five seconds. Exits non-zero when the target crashes (or cannot be built);
# the crashing input is left in build/fuzz/artifacts/.
#
#   fuzz/short_run.sh [SECONDS=5]
set -euo pipefail
source "$(dirname "$0")/build.sh"
fuzz_build
seconds="${1:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build_dir/artifacts"
# The seeds are read, never written: new inputs go to a scratch directory.
timeout $((seconds + 60)) "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build_dir/artifacts/" "$work" "$fuzz_dir/corpus" 2>"$work/log" || {
    status=$?
    tail -n 40 "$work/log" >&2
    echo "fuzz short run: FAIL (exit $status)" >&2
    exit 1
}
grep -E '^stat::number_of_executed_units' "$work/log" || true
echo "fuzz short run: PASS"
