#!/usr/bin/env bash
# Installs what is missing, builds Merivo the way Debian builds its packages and makes the
# Debian package build/package/merivo_<version>_amd64.deb, with its SHA-256 file beside it
# (.deb.sha256, for sha256sum -c). The same commit gives the same .deb, byte for byte, wherever
# it is checked out and whoever makes it (tools/check-reproducible.sh shows it).
#
#   bash tools/package.sh [--with-tests]
#
# --with-tests builds the test suite in the same folder too, with the same flags and warnings
# as errors, for `ctest --test-dir build/package` to run on what the package holds: the
# package's own files are built as they are without it.
set -euo pipefail
cd "$(dirname "$0")/.."

with_tests=OFF
setup=(--run --package)
case ${1:-} in
"") ;;
--with-tests)
    with_tests=ON
    setup+=(--test)
    ;;
*)
    echo "usage: bash tools/package.sh [--with-tests]" >&2
    exit 2
    ;;
esac
# The package's folders and files take their modes from the files the build writes, and so
# from the umask: a desktop session's 0002 would make every folder group-writable (0775), which
# lintian refuses and which changes the package's bytes. The build writes them as 0022 gives.
umask 0022
bash tools/install-dependencies.sh "${setup[@]}"

# Debian's compiler and linker flags with all hardening on (position-independent executable,
# stack protector and clash protection, fortified calls, relocations read-only and bound at
# start-up) and the source folder mapped to "." in file names the compiler records. CMake does
# not read CPPFLAGS, where _FORTIFY_SOURCE is, so they go in with the compiler flags.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=+all"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Every file in the package dated at the last commit rather than at the build.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && commit_time=$(git log -1 --format=%ct 2>/dev/null); then
    export SOURCE_DATE_EPOCH=$commit_time
fi

# The flags are passed on every run, so a build folder left from other flags cannot keep them.
# No run path: every library the program uses is in the system's own folders. Unix Makefiles,
# CMake's default generator, as Debian's own packages are built with it, named so that a
# CMAKE_GENERATOR in the environment cannot choose another; a folder that an earlier version of
# this script made with Ninja is made anew.
build=build/package
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
cmake -S . -B "$build" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SKIP_RPATH=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="$with_tests" \
    -DBUILD_TESTING="$with_tests" -DMERIVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack)
