#!/usr/bin/env bash
# Installs what building and running Merivo need and is missing (none of the test suite's tools:
# tools/test.sh installs those), builds the program alone (not the tests, benchmarks or
# documents) and starts it; arguments are passed on to it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-dependencies.sh --run
# The preset asks for the test suite and the benchmarks, whose tools tools/test.sh installs: here
# each is left unset, and so built where its tools are found, so that this configure works
# without them and does not take them out of a build folder that tools/test.sh has set up.
cmake --preset default -UBUILD_TESTING -UMERIVO_BUILD_BENCHMARKS >/dev/null
cmake --build --preset default --target merivo
# By its full path, which the program names in its messages (a command to start it under a
# virtual display) and which works from any folder.
exec "$PWD/build/default/ui/merivo" "$@"
