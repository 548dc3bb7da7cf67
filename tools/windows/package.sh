#!/usr/bin/env bash
# Builds Merivo for 64-bit Windows from this checkout and makes, under build/windows/package/:
#   merivo-<version>-win64.zip        the portable run folder: unzip anywhere, run Merivo.exe
#   merivo-<version>-win64-setup.exe  the installer (NSIS, 64-bit; /S installs silently)
# each with its SHA-256 file beside it (<package>.sha256, for sha256sum -c).
# Qt for Windows comes from the cache outside the checkout; the first time, build-qt.sh builds it
# (the long part: docs/windows.md says how long). Each part's time is printed when it ends.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS

# shellcheck source=../timed.sh
source tools/timed.sh

timed "set-up" bash tools/install-dependencies.sh --windows

# The programs' time stamps (the linker's and strip's), the files' dates in the packages and the
# zip's entry times are the last commit's rather than the build's.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && commit_time=$(git log -1 --format=%ct 2>/dev/null); then
    export SOURCE_DATE_EPOCH=$commit_time
fi
timed "Qt for Windows" bash tools/windows/build-qt.sh
timed "configure" cmake --preset windows >/dev/null
timed "build" cmake --build --preset windows
timed "packages" cpack --config build/windows/CPackConfig.cmake -B build/windows/package
echo "== package.sh: $((SECONDS - started)) s"
ls -l build/windows/package/merivo-*-win64.zip* build/windows/package/merivo-*-win64-setup.exe*
