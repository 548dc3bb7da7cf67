#!/usr/bin/env bash
# command_line.sh PROGRAM
#
# The program's options, answered without a display: each case runs PROGRAM with DISPLAY and
# WAYLAND_DISPLAY unset and checks its exit code and what it wrote where.
set -u
program=$1
status=0
scratch=$(mktemp -d "${TMPDIR:-/tmp}/merivo-command-line.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# check ARGUMENTS EXIT_CODE STDOUT_PATTERN STDERR_PATTERN: the patterns are extended regular
# expressions the whole output must match (an empty one: nothing written).
check() {
    local arguments=$1 expected=$2 out_pattern=$3 err_pattern=$4 rc
    # shellcheck disable=SC2086 # the arguments are split on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" $arguments \
        >"$scratch/out" 2>"$scratch/err"
    rc=$?
    local out err
    out=$(cat "$scratch/out")
    err=$(cat "$scratch/err")
    if [ "$rc" -ne "$expected" ] ||
        ! [[ $out =~ ^${out_pattern}$ ]] || ! [[ $err =~ ^${err_pattern}$ ]]; then
        printf 'command_line: merivo %s: exit %s (want %s)\n--- stdout\n%s\n--- stderr\n%s\n' \
            "$arguments" "$rc" "$expected" "$out" "$err"
        status=1
    fi
}

usage='Usage: [^ ]*merivo \[options\]'$'\n''Browse the 5040 orderings.*'$'\n''Options:'$'\n''  -h, --help .*'$'\n''  -v, --version .*'
version='merivo [0-9]+\.[0-9]+\.[0-9]+'

check --version 0 "$version" ''
check -v 0 "$version" ''
check --help 0 "$usage" ''
check -h 0 "$usage" ''
# Qt's own options are passed over, with their values, whichever way they are written.
check '-platform offscreen -style Windows -v' 0 "$version" ''
check '--style=Fusion -reverse --help' 0 "$usage" ''
# A mistake: one line that names it, then the usage, all on standard error.
check --bogus 2 '' "merivo: Unknown option 'bogus'\."$'\n'"$usage"
check '-v --bogus' 2 '' "merivo: Unknown option 'bogus'\."$'\n'"$usage"
check '-platform' 2 '' "merivo: Missing value after '-platform'\."$'\n'"$usage"
check 1234 2 '' "merivo: Unexpected argument '1234'\."$'\n'"$usage"

# Qt's options alone still open the window: the program is running when the time is up.
env QT_QPA_PLATFORM=offscreen timeout 3 "$program" -platform offscreen -style Windows \
    >/dev/null 2>"$scratch/err"
rc=$?
if [ "$rc" -ne 124 ]; then
    printf 'command_line: merivo -platform offscreen -style Windows: exit %s, not still running\n%s\n' \
        "$rc" "$(cat "$scratch/err")"
    status=1
fi

[ "$status" -eq 0 ] && echo "command_line: help, version, mistakes and Qt's options answered as expected"
exit "$status"
