#!/usr/bin/env bash
# Installs what is missing, builds Merivo and makes its Debian package in build/default/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-dependencies.sh
cmake --preset default >/dev/null
cmake --build --preset default
(cd build/default && cpack)
