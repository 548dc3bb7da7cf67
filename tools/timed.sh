# shellcheck shell=bash
# Sourced by the build and test scripts: `timed NAME COMMAND...` runs the command and then prints
# how long it took. The line goes to standard error, so that a command whose output is sent
# elsewhere still has its time shown.
timed() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    echo "== $name: $((SECONDS - start)) s" >&2
}
