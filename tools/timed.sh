# shellcheck shell=bash
# Sourced by the build and test scripts: `timed NAME COMMAND...` runs the command and then prints
# how long it took, in wall time and in processor time. The line goes to standard error, so that
# a command whose output is sent elsewhere still has its time shown.
#
# Processor time is user plus system time of the shell and of every process it has waited for,
# with their own children (the kernel's accounting of a process's reaped children): a daemon that
# leaves its parent, as the Wine server does, is not counted.

# processor_ticks PID: the processor time, in clock ticks, that the shell PID and its reaped
# children have used so far. Pass $BASHPID, read before a command substitution.
processor_ticks() {
    # utime, stime, cutime and cstime are fields 14 to 17; the command's name, field 2, has no
    # spaces for a shell.
    awk '{ print $14 + $15 + $16 + $17 }' "/proc/$1/stat"
}

# elapsed START_SECONDS START_TICKS PID: "W s, processor P s" since the given start.
elapsed() {
    local wall=$((SECONDS - $1)) ticks
    ticks=$(($(processor_ticks "$3") - $2))
    echo "$wall s, processor $((ticks / $(getconf CLK_TCK))) s"
}

# Its status is the command's. Under set -e a failed command ends the script, as it would
# without timed; elsewhere (the left side of a && list, say) the failure is passed on.
timed() {
    local name=$1 start=$SECONDS shell=$BASHPID ticks status=0
    shift
    ticks=$(processor_ticks "$shell")
    if [[ $- == *e* ]]; then
        "$@"
    else
        "$@" || status=$?
    fi
    echo "== $name: $(elapsed "$start" "$ticks" "$shell")" >&2
    return "$status"
}
