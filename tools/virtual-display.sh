# shellcheck shell=bash
# Shared by the desktop check scripts (source it, do not run it): a private Xvfb on a display
# number of its own, and tear-down of everything a script started, on every way out.
#
#   start_virtual_display [WIDTHxHEIGHT]   sets DISPLAY, exports it
#   start_window_manager                   openbox on that display, as a desktop has one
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
