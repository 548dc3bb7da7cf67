#!/usr/bin/env bash
# Builds Merivo for 64-bit Windows and runs its test suite under Wine: one private Xvfb with a
# window manager and one Wine session for all the tests, stopped on every way out. Qt for Windows comes from the cache,
# or is built the first time (tools/windows/build-qt.sh). Each part's time is printed.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../virtual-display.sh
source tools/virtual-display.sh

# shellcheck source=../timed.sh
source tools/timed.sh

timed "Windows: set-up" bash tools/install-dependencies.sh --windows
timed "Windows: Qt for Windows" bash tools/windows/build-qt.sh
timed "Windows: configure" cmake --preset windows >/dev/null
timed "Windows: build" cmake --build --preset windows

start_virtual_display 1024x768
start_window_manager
export MERIVO_WINEPREFIX=${MERIVO_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/merivo/wine}
trap 'rc=$?; WINEPREFIX=$MERIVO_WINEPREFIX wineserver -k >/dev/null 2>&1; (exit $rc); _tear_down' EXIT
# A new prefix is made by a Wine session that is waited out, so before the server below.
timed "Windows: Wine prefix" bash tools/windows/wine-run.sh --make-prefix </dev/null
# One Wine server for the whole run, rather than one started and stopped for every test; it is
# ended before the display goes.
WINEPREFIX=$MERIVO_WINEPREFIX wineserver -p
# Wine's own services start with the session and outlive the program that started them: started
# here, with their output sent nowhere, they hold no test's output open, which ctest would wait on.
start_wine_services() { bash tools/windows/wine-run.sh wineboot </dev/null >/dev/null 2>&1; }
timed "Windows: Wine start" start_wine_services
timed "Windows: tests under Wine" ctest --preset windows
