# shellcheck shell=bash
# Shared by the desktop check scripts (source it, do not run it): a private Xvfb on a display
# number of its own, and tear-down of everything a script started, on every way out.
#
#   start_virtual_display [WIDTHxHEIGHT]   sets DISPLAY, exports it
#   start_window_manager                   openbox on that display, as a desktop has one
#   find_titled_window REGEX SECONDS [PID] prints the id of a visible window with that title
#   request_close WINDOW                   sends it the close box's request
#   wait_for_exit PID SECONDS              sets exit_status, empty while PID still runs
#   remember_pid PID                       PID is ended on exit (in reverse order of start)
#   work_dir                               a private directory, removed on exit

_started_pids=()
_work_dir=$(mktemp -d "${TMPDIR:-/tmp}/merivo-desktop.XXXXXX")
chmod 700 "$_work_dir"

work_dir() { printf '%s\n' "$_work_dir"; }

remember_pid() { _started_pids+=("$1"); }

_tear_down() {
    local status=$? i pid
    trap - EXIT INT TERM HUP
    for ((i = ${#_started_pids[@]} - 1; i >= 0; i--)); do
        pid=${_started_pids[i]}
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$_work_dir"
    exit "$status"
}
trap _tear_down EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Xvfb picks a free display number itself and reports it once it accepts connections.
start_virtual_display() {
    local size=${1:-1280x1024} number_file="$_work_dir/display" waited=0
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$number_file" >"$_work_dir/xvfb.log" 2>&1 &
    remember_pid $!
    until [[ -s $number_file ]] && grep -q '^[0-9]' "$number_file"; do
        if ! kill -0 "${_started_pids[-1]}" 2>/dev/null || ((waited >= 100)); then
            echo "could not start Xvfb:" >&2
            cat "$_work_dir/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
        ((waited++)) || true
    done
    DISPLAY=":$(head -n1 "$number_file")"
    export DISPLAY
}

# A window manager places, frames and focuses windows as on a desktop; without one, Wine also
# waits two seconds for every window it hides. Its settings go to a private home.
start_window_manager() {
    local home="$_work_dir/window-manager" waited=0
    mkdir -p "$home"
    HOME=$home openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
        >"$_work_dir/openbox.log" 2>&1 &
    remember_pid $!
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "${_started_pids[-1]}" 2>/dev/null || ((waited >= 100)); then
            echo "openbox did not start:" >&2
            cat "$_work_dir/openbox.log" >&2
            return 1
        fi
        sleep 0.1
        ((waited++)) || true
    done
}

# Waits up to SECONDS for the visible, titled top-level window of PID and prints its id.
wait_for_window() {
    local pid=$1 seconds=${2:-15} deadline id
    deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        kill -0 "$pid" 2>/dev/null || { echo "the program exited early" >&2; return 1; }
        id=$(xdotool search --all --onlyvisible --pid "$pid" --name . 2>/dev/null | head -n1) || true
        if [[ -n $id ]]; then
            printf '%s\n' "$id"
            return 0
        fi
        sleep 0.2
    done
    echo "no window of the program appeared within $seconds s" >&2
    return 1
}

# Waits up to SECONDS for a visible window whose title matches REGEX (xdotool's, any case) and
# prints its id; returns 1 if none maps, or 2 if the optional PID ends first. Windows of Wine
# programs do not carry the program's process id, so they are found by title.
find_titled_window() {
    local regex=$1 seconds=$2 pid=${3:-} deadline id
    deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        id=$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | head -n1) || true
        if [[ -n $id ]]; then
            printf '%s\n' "$id"
            return 0
        fi
        [[ -z $pid ]] || kill -0 "$pid" 2>/dev/null || return 2
        sleep 0.1
    done
    return 1
}

# The request a window's close box sends: WM_DELETE_WINDOW (which Wine turns into WM_CLOSE).
request_close() {
    /usr/bin/python3 - "$1" <<'EOF'
import sys
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
event = protocol.event.ClientMessage(
    window=window, client_type=d.intern_atom("WM_PROTOCOLS"),
    data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
window.send_event(event)
d.flush()
EOF
}

# Waits up to SECONDS for PID, a child of this shell, to end, and sets exit_status to its exit
# code; leaves it empty if PID is still running then.
wait_for_exit() {
    local pid=$1 tenths=$(($2 * 10)) i
    exit_status=
    for ((i = 0; i < tenths; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            exit_status=0
            wait "$pid" || exit_status=$?
            return 0
        fi
        sleep 0.1
    done
}
