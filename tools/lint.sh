#!/usr/bin/env bash
# Static checks of the project's own code: clang-tidy with the checked-in configuration, then
# cppcheck. Needs a configured build with compile commands (the default preset has them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
for tool in run-clang-tidy cppcheck; do
    command -v "$tool" >/dev/null || { echo "lint: $tool is missing (bash tools/install-dependencies.sh --lint installs it)" >&2; exit 2; }
done
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json: configure first (cmake --preset default)" >&2; exit 2; }
sources="$PWD/(catalogue|platform|display|ui)/[^/]*\.cpp$"
run-clang-tidy -p "$build" -quiet "$sources" 2>/dev/null | grep -E 'warning:|error:' && exit 1
cppcheck --library=qt --enable=warning,performance,portability,style --std=c++20 \
    --inline-suppr --quiet --error-exitcode=1 -I. catalogue platform display ui
echo "lint: clean"
