#!/usr/bin/env bash
# Installs what is missing, builds Merivo and runs the whole test suite: once as released, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, and once more as a plain CMake build
# with the default generator and no presets, as packagers and IDEs build it; then the Windows
# build and its tests under Wine (tools/windows/test.sh). Each part's time is printed when it
# ends.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=timed.sh
source tools/timed.sh

preset_suite() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
    ctest --preset "$1"
}

plain_suite() {
    local dir=build/plain
    cmake -S . -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=ON >/dev/null
    cmake --build "$dir" -j "$(nproc)"
    (cd "$dir" && ctest --output-on-failure --timeout 300)
}

timed "set-up" bash tools/install-dependencies.sh
timed "default preset" preset_suite default
timed "sanitize preset" preset_suite sanitize
timed "plain Makefiles build" plain_suite
timed "Windows build and tests under Wine" bash tools/windows/test.sh
