#!/usr/bin/env bash
# Builds and runs the StrToInt fuzz target.
#
#   fuzz/run.sh [SECONDS|-runs=N] [more libFuzzer flags...]     (default: 60 seconds)
#
# Seeds come from fuzz/corpus; what the fuzzer finds goes to build/fuzz/corpus, crashing inputs
# to build/fuzz/artifacts/. The exit code is libFuzzer's: non-zero when a crash was found.
set -euo pipefail
source "$(dirname "$0")/build.sh"
fuzz_build

limit="${1:-60}"
[ $# -gt 0 ] && shift
case "$limit" in
    -runs=*) limit_flag="$limit" ;;
    ''|*[!0-9]*) echo "usage: fuzz/run.sh [SECONDS|-runs=N] [libFuzzer flags...]" >&2; exit 2 ;;
    *) limit_flag="-max_total_time=$limit" ;;
esac
mkdir -p "$build_dir/corpus" "$build_dir/artifacts"
exec "$fuzzer" "$limit_flag" -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/" "$@" \
    "$build_dir/corpus" "$fuzz_dir/corpus"
