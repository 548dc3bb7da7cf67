#!/usr/bin/env bash
# Builds Merivo for 64-bit Windows and runs its test suite under Wine: one private Xvfb with a
# window manager and one Wine session for all the tests, stopped on every way out. Qt for
# Windows comes from the cache, or is built the first time (tools/windows/build-qt.sh). Each
# part's time is printed.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../desktop.sh
source tools/desktop.sh

# shellcheck source=../timed.sh
source tools/timed.sh

timed "Windows: set-up" bash tools/install-dependencies.sh --windows --test
timed "Windows: Qt for Windows" bash tools/windows/build-qt.sh
timed "Windows: configure" cmake --preset windows >/dev/null
timed "Windows: build" cmake --build --preset windows -j "$(nproc)" -- -l "$(nproc)"

start_virtual_display 1024x768
start_window_manager
# One Wine server for the whole run, rather than one started and stopped for every test.
timed "Windows: Wine session" start_wine_session
timed "Windows: tests under Wine" ctest --preset windows -j "$(nproc)"
