#!/usr/bin/env bash
# Installs what is missing, builds Merivo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-dependencies.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/default/ui/merivo
