#!/usr/bin/env bash
# Installs what is missing, builds Merivo and runs the whole test suite: once as released (the
# default preset), once under AddressSanitizer and UndefinedBehaviorSanitizer (the sanitize
# preset), and once as a plain CMake build with the default generator and no presets, as
# packagers and IDEs build it, which also makes the Debian package, checked with lintian; and
# the Windows build and its tests under Wine (tools/windows/test.sh). On another Debian than 13,
# the plain build and its package are made in a Debian 13 root instead (tools/in-debian-13.sh),
# and this Debian makes the package alone, so that each build runs once and Debian 13's Qt,
# compiler and tools are met by a whole suite.
#
#   bash tools/test.sh [--no-windows] [--no-debian-13] [--plain-only]
#
# --no-debian-13 runs the plain build here; --plain-only runs it and the package alone (what the
# Debian 13 root is asked for). After the set-up, three parts run side by side: the Linux
# suites one after another, Qt for Windows (the long part of a first run,
# tools/windows/build-qt.sh) and then the Windows build and tests, and the Debian 13 root's run.
# Builds use as many jobs as the machine has cores but start no more while its load is above
# that (Qt for Windows, which the Windows part waits for, excepted), and tests run as many at a
# time, so that the parts share the cores. Each part's output goes to build/test-logs/; its wall
# and processor time are printed when it ends, with those of its own steps, and a failed part's
# output is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

windows=yes
debian_13=yes
plain_only=no
for option in "$@"; do
    case $option in
    --no-windows) windows=no ;;
    --no-debian-13) debian_13=no ;;
    --plain-only) plain_only=yes ;;
    *)
        echo "usage: bash tools/test.sh [--no-windows] [--no-debian-13] [--plain-only]" >&2
        exit 2
        ;;
    esac
done
# On Debian 13 itself, the Linux suites are Debian 13's.
if [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" = 13 ]; then debian_13=no; fi

# shellcheck source=timed.sh
source tools/timed.sh

jobs=$(nproc)
logs=build/test-logs
started=$SECONDS
main_shell=$BASHPID
started_ticks=$(processor_ticks "$main_shell")
# Merivo's own builds compile through ccache, whose cache outside the clone makes a later run's
# builds, from this clone or a new one, mostly a matter of linking: paths in the clone are
# hashed as relative to it, and the build folder's own path not at all, so that a clone at
# another path finds the same objects (whose debug information then names the folder they were
# first built in).
export CCACHE_DIR=${XDG_CACHE_HOME:-$HOME/.cache}/merivo/ccache
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache

# The parts' steps are chained with &&: part runs them as the left side of a list, where bash
# does not stop at a failed command, so that a failed build would otherwise go on to test the
# programs of an earlier one.
# The Linux builds give way to Qt for Windows and the Windows build, which the Windows part's
# tests wait for, so that on a machine of few cores the Windows part ends early and these builds
# fill the time its tests spend waiting; the tests themselves are not held back, since their
# pauses are timed.
build_politely() { nice -n 10 "$@"; }

preset_suite() {
    timed "$1: configure" cmake --preset "$1" >/dev/null &&
        timed "$1: build" build_politely cmake --build --preset "$1" -j "$jobs" -- -l "$jobs" &&
        timed "$1: tests" ctest --preset "$1" -j "$jobs"
}

# Under a desktop session's umask, which must not reach the package's modes. Its builds, of
# Unix Makefiles, start no more jobs while the load is above the number of cores, as the
# presets' do.
debian_package() {
    (umask 0002 && MAKEFLAGS="-l $jobs" build_politely bash tools/package.sh "$@")
}

debian_package_lintian() {
    lintian --fail-on error,warning build/package/merivo_*_amd64.deb
}

# The plain build: CMake's default generator and no presets, as packagers and IDEs build, with
# the whole suite. It is the package's own build with the tests added, warnings as errors (it is
# the one build with Debian 13's compiler), so that the package needs no build of its own.
plain_suite_and_package() {
    timed "plain: build and package" debian_package --with-tests &&
        timed "plain: tests" ctest --test-dir build/package --output-on-failure --timeout 300 -j "$jobs" &&
        timed "plain: lintian" debian_package_lintian
}

package_alone() {
    timed "package: build" debian_package && timed "package: lintian" debian_package_lintian
}

# part NAME COMMAND...: runs the command with its output in its log, passes on the times its
# own steps print ("== ..." lines, after $relay), then prints its own wall and processor time; a
# failed part is listed for its output to be printed at the end. Its status is the command's.
relay=
part() {
    local name=$1 log status took
    local start=$SECONDS
    shift
    log=$logs/$(printf '%s' "$name" | tr -c 'A-Za-z0-9.' -).log
    # The command runs in the pipeline's subshell, whose processor time is then the command's.
    {
        "$@" </dev/null 2>&1 && echo 0 >"$log.status" || echo $? >"$log.status"
        elapsed "$start" 0 "$BASHPID" >"$log.times"
    } | tee "$log" | sed -u -n "s/^== /== $relay/p" >&2
    status=$(cat "$log.status")
    took=$(cat "$log.times")
    rm -f "$log.status" "$log.times"
    if [ "$status" -eq 0 ]; then
        echo "== $name: $took" >&2
    else
        echo "== $name: FAILED after $took (exit status $status); its output is printed at the end" >&2
        printf '%s\t%s\n' "$name" "$log" >>"$logs/failed"
    fi
    return "$status"
}

# The Linux suites: the default preset's and the sanitizers', then the plain build's with the
# package made from it, unless the Debian 13 root runs it, or else the package alone.
linux_suites() {
    local failed=0
    if [ $plain_only = no ]; then
        part "default preset" preset_suite default || failed=1
        part "sanitize preset" preset_suite sanitize || failed=1
    fi
    if [ $plain_only = yes ] || [ $debian_13 = no ]; then
        part "plain Makefiles build and Debian package" plain_suite_and_package || failed=1
    else
        part "Debian package and lintian" package_alone || failed=1
    fi
    return $failed
}

windows_part() {
    # Qt for Windows has a cache of its own (the key of the recipe).
    part "Qt for Windows" env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER \
        bash tools/windows/build-qt.sh &&
        part "Windows build and tests under Wine" bash tools/windows/test.sh
}

# Debian 13's run is there for what differs from Debian 12: its Qt, compiler, CMake, lintian,
# AT-SPI and Wayland libraries, which one whole suite and the package meet. Its suite is the
# plain build's, so that each of the three builds runs once: the default preset's and the
# sanitizers' here, the plain one there.
debian_13_part() {
    relay="Debian 13: " part "Debian 13 root: Linux suites" \
        bash tools/in-debian-13.sh bash tools/test.sh --no-windows --plain-only
}

print_failures() {
    [ -f "$logs/failed" ] || return 0
    while IFS=$'\t' read -r name log; do
        echo
        echo "--- $name failed; its output ($log):"
        cat "$log"
    done <"$logs/failed"
    echo
    echo "== failed: $(cut -f1 "$logs/failed" | paste -sd ';' | sed 's/;/; /g')" >&2
}

rm -rf "$logs"
mkdir -p "$logs"
setup_options=(--run --test --package)
[ $windows = no ] || setup_options+=(--windows)
[ $debian_13 = no ] || setup_options+=(--debian-13)
if ! part "set-up" bash tools/install-dependencies.sh "${setup_options[@]}"; then
    print_failures
    exit 1
fi

pids=()
if [ $windows = yes ]; then
    windows_part &
    pids+=($!)
fi
if [ $debian_13 = yes ]; then
    debian_13_part &
    pids+=($!)
fi
linux_suites &
pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

print_failures
echo "== whole run: $(elapsed "$started" "$started_ticks" "$main_shell")" >&2
exit $failed
