# shellcheck shell=bash
# The private desktop that the check scripts, the benchmarks and the desktop tests run the
# program on (source it, do not run it). Everything it starts ends with the script, on every way
# out, in the reverse order of starting.
#
#   on_exit COMMAND                 runs COMMAND (a string for eval) when the script ends
#   remember_pid PID                PID, and what it started, end with the script
#   work_dir                        prints a private folder, removed at the end
#   start_virtual_display [WxH]     a private Xvfb on a display number of its own; exports DISPLAY
#   start_window_manager            openbox on that display, as a desktop has one
#   in_session_bus "$@"             first thing in a script: runs it again inside a D-Bus session
#                                   bus of its own (dbus-run-session), with its arguments
#   start_accessibility_bus         the AT-SPI bus on that session bus; sets atspi_bus_address
#   find_window [--pid PID] [--name REGEX] [--while PID] SECONDS
#                                   prints the id of a visible window of PID and/or with a title
#                                   matching REGEX (xdotool's, any case); returns 1 if none maps
#                                   in time, 2 if the process of --pid or --while ends first
#                                   (--while for a Wine program, whose windows carry no pid)
#   request_close WINDOW [--print-time]
#                                   sends the close box's request; with --print-time, prints the
#                                   wall-clock millisecond it was sent
#   wait_for_exit PID SECONDS       sets exit_status, empty while PID (a child) still runs
#   start_wine_session [PREFIX]     one Wine server for the script in that prefix (by default
#                                   the one tools/windows/wine-run.sh uses), made if new, with
#                                   Wine's services and desktop started; ended before the display
#   stop_wine_at_exit               ends the Wine server of $WINEPREFIX with the script
#   control_centre NAME             prints "X Y", the middle of a control of the main window,
#                                   from the form (tools/form_places.py)
#   control_geometry NAME           prints "WxH+X+Y" of a control of the main window
#
# Needs xvfb and xdotool; openbox with xprop (x11-utils), dbus-daemon, at-spi2-core, python3-xlib
# and wine for the parts that use them.

_desktop_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
_exit_commands=()
_work_dir=$(mktemp -d "${TMPDIR:-/tmp}/merivo-desktop.XXXXXX")
chmod 700 "$_work_dir"

work_dir() { printf '%s\n' "$_work_dir"; }

on_exit() { _exit_commands+=("$1"); }

# The process and everything it started, deepest first.
_process_tree() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        _process_tree "$child"
    done
    echo "$1"
}

# Asks the tree to end, gives it a second, then ends what is left.
_end_process_tree() {
    local pids pid alive
    pids=$(_process_tree "$1")
    # shellcheck disable=SC2086
    kill -TERM $pids 2>/dev/null || return 0
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        alive=no
        for pid in $pids; do
            kill -0 "$pid" 2>/dev/null && alive=yes
        done
        [[ $alive == yes ]] || break
        sleep 0.1
    done
    # shellcheck disable=SC2086
    kill -KILL $pids 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

remember_pid() { on_exit "_end_process_tree $1"; }

_tear_down() {
    local status=$? i
    trap - EXIT INT TERM HUP
    for ((i = ${#_exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${_exit_commands[i]}" >/dev/null 2>&1 || true
    done
    rm -rf "$_work_dir"
    exit "$status"
}
trap _tear_down EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Waits up to ten seconds for CHECK (a command) to succeed while the server PID, which logs to
# LOG, runs; says why it failed otherwise.
_wait_for_server() {
    local name=$1 pid=$2 log=$3 waited=0
    shift 3
    until "$@"; do
        if ! kill -0 "$pid" 2>/dev/null || ((waited >= 100)); then
            echo "$name did not start:" >&2
            cat "$log" >&2
            return 1
        fi
        sleep 0.1
        ((waited++)) || true
    done
}

_display_reported() { [[ -s $_work_dir/display ]] && grep -q '^[0-9]' "$_work_dir/display"; }
_window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Xvfb picks a free display number itself and reports it once it accepts connections.
start_virtual_display() {
    local size=${1:-1280x1024}
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$_work_dir/display" >"$_work_dir/xvfb.log" 2>&1 &
    remember_pid $!
    _wait_for_server Xvfb $! "$_work_dir/xvfb.log" _display_reported || return 1
    DISPLAY=":$(head -n1 "$_work_dir/display")"
    export DISPLAY
}

# A window manager places, frames and focuses windows as on a desktop; without one, Wine also
# waits two seconds for every window it hides. Its settings go to a private home.
start_window_manager() {
    mkdir -p "$_work_dir/window-manager"
    HOME=$_work_dir/window-manager openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
        >"$_work_dir/openbox.log" 2>&1 &
    remember_pid $!
    _wait_for_server openbox $! "$_work_dir/openbox.log" _window_manager_running
}

# dbus-run-session gives the script a bus of its own and ends it, with whatever it started, when
# the script ends. The marker names this script, so that a script started from inside runs
# under a bus of its own too.
in_session_bus() {
    local script
    script=$(realpath "$0")
    if [[ ${MERIVO_SESSION_BUS_OF:-} == "$script" ]]; then
        unset MERIVO_SESSION_BUS_OF
        return 0
    fi
    command -v dbus-run-session >/dev/null ||
        { echo "dbus-run-session is needed (apt-get install dbus-daemon)" >&2; exit 2; }
    # Nothing has been started yet but the private folder, which the run inside makes anew.
    trap - EXIT
    rm -rf "$_work_dir"
    MERIVO_SESSION_BUS_OF=$script exec dbus-run-session -- bash "$script" "$@"
}

# As a desktop with accessibility on has it. Programs then need
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (or a running assistive technology) for Qt to join it. Its
# sockets go to a private runtime folder, away from any real desktop session.
start_accessibility_bus() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    [[ -x $launcher ]] || { echo "$launcher is needed (apt-get install at-spi2-core)" >&2; exit 2; }
    [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || { echo "start_accessibility_bus: no session bus (in_session_bus first)" >&2; exit 2; }
    export XDG_RUNTIME_DIR="$_work_dir/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    unset AT_SPI_BUS_ADDRESS
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    remember_pid $!
    atspi_bus_address=""
    for _ in $(seq 200); do
        # Asked without activation, so that the bus does not start a second launcher.
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
            atspi_bus_address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
                /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
            [[ -n $atspi_bus_address ]] && break
        fi
        sleep 0.05
    done
    [[ -n $atspi_bus_address ]] || { echo "the AT-SPI bus did not come up" >&2; exit 2; }
}

# xdotool waits for the window itself (--sync); it is asked for a second at a time, so that a
# program that ends before its window maps is noticed at once. Windows of Wine programs carry no
# process id, so they are found by title.
find_window() {
    local pid= pattern=. options=(--onlyvisible --name) seconds deadline id
    while (($# > 1)); do
        case $1 in
            --pid) pid=$2; options+=(--all --pid "$2"); shift 2 ;;
            --name) pattern=$2; shift 2 ;;
            --while) pid=$2; shift 2 ;;
            *) break ;;
        esac
    done
    seconds=$1
    deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        id=$(timeout 1 xdotool search --sync "${options[@]}" "$pattern" 2>/dev/null | head -n1) || true
        if [[ -n $id ]]; then
            printf '%s\n' "$id"
            return 0
        fi
        [[ -z $pid ]] || kill -0 "$pid" 2>/dev/null || return 2
    done
    return 1
}

# The request a window's close box sends: WM_DELETE_WINDOW (which Wine turns into WM_CLOSE).
request_close() {
    /usr/bin/python3 - "$@" <<'EOF'
import sys, time
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 0))
event = protocol.event.ClientMessage(
    window=window, client_type=d.intern_atom("WM_PROTOCOLS"),
    data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
window.send_event(event)
d.sync()
if "--print-time" in sys.argv[2:]:
    print(int(time.time() * 1000))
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

stop_wine_at_exit() { on_exit "WINEPREFIX='$WINEPREFIX' wineserver -k"; }

# Making a new prefix waits until its Wine session has ended, so it comes before the server that
# is kept for the script. Wine's own services and the desktop's process (explorer /desktop) start
# with the first program that needs them and outlive it, holding its output open, so that a test
# runner reading that output waits for them: started here, with their output sent nowhere, they
# hold no later program's output open. The desktop's process started on its own stays for the
# session; once its windows are there, the desktop is.
start_wine_session() {
    export MERIVO_WINEPREFIX=${1:-$(bash "$_desktop_tools/windows/wine-run.sh" --print-prefix)}
    export WINEPREFIX=$MERIVO_WINEPREFIX
    bash "$_desktop_tools/windows/wine-run.sh" --make-prefix </dev/null
    wineserver -p
    stop_wine_at_exit
    bash "$_desktop_tools/windows/wine-run.sh" wineboot </dev/null >/dev/null 2>&1
    bash "$_desktop_tools/windows/wine-run.sh" explorer.exe /desktop </dev/null >/dev/null 2>&1 &
    timeout 60 xdotool search --sync --class explorer >/dev/null ||
        { echo "desktop: Wine's desktop did not start within a minute" >&2; return 1; }
}

control_centre() { /usr/bin/python3 "$_desktop_tools/form_places.py" centre "$1"; }
control_geometry() { /usr/bin/python3 "$_desktop_tools/form_places.py" geometry "$1"; }
