#!/usr/bin/env bash
# Installs what is missing, builds the program alone (not the tests, benchmarks or documents:
# tools/test.sh builds everything) and starts it; arguments are passed on to it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-dependencies.sh
cmake --preset default >/dev/null
cmake --build --preset default --target merivo
exec ./build/default/ui/merivo "$@"
