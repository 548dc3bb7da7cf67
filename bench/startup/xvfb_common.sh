# shellcheck shell=bash
# Sourced by the X scripts: starts a private Xvfb that ends with the script, on
# MERIVO_XVFB_DISPLAY or else the first free display from :99 up (another one may be running
# already), and finds the build directory. Also starts, on request, a private D-Bus session bus
# and an AT-SPI accessibility bus inside it (tools/desktop-buses.sh), which end with the script
# too.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${MERIVO_BUILD_DIR:-$root/build/default}"
display="${MERIVO_XVFB_DISPLAY:-}"
if [ -z "$display" ]; then
    for number in $(seq 99 140); do
        if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
            display=":$number"
            break
        fi
    done
fi

# What the script started, ended in reverse order when it exits, however it exits.
cleanup_steps=()
run_cleanup() {
    local step
    for ((step = ${#cleanup_steps[@]} - 1; step >= 0; step--)); do
        eval "${cleanup_steps[step]}" 2>/dev/null || true
    done
    cleanup_steps=()
}
add_cleanup() { cleanup_steps+=("$1"); }
trap run_cleanup EXIT
trap 'exit 130' INT TERM

# The process and everything it started, deepest first, by process id.
process_tree() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        process_tree "$child"
    done
    echo "$1"
}
end_process_tree() {
    local pids
    pids="$(process_tree "$1")"
    # shellcheck disable=SC2086
    kill $pids 2>/dev/null || true
    for pid in $pids; do
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.02
        done
    done
}

start_xvfb() {
    if xdpyinfo -display "$display" >/dev/null 2>&1; then
        echo "display $display is already in use; set MERIVO_XVFB_DISPLAY" >&2
        exit 2
    fi
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    add_cleanup "kill $xvfb_pid; wait $xvfb_pid"
    for _ in $(seq 100); do
        xdpyinfo -display "$display" >/dev/null 2>&1 && break
        sleep 0.05
    done
    export DISPLAY="$display"
    export QT_QPA_PLATFORM=xcb
}

# The buses end with the script like everything else it started, the processes they start too.
remember_pid() { add_cleanup "end_process_tree $1"; }
# shellcheck source=tools/desktop-buses.sh
source "$root/tools/desktop-buses.sh"

# Connections on the AT-SPI bus: a program that joined it adds one.
atspi_connection_count() {
    dbus-send --bus="$atspi_bus_address" --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.ListNames | grep -c 'string ":'
}

# Sets $probe, $merivo and $floor to the start-up benchmark's programs, which must be built.
find_startup_programs() {
    probe="$build/bench/first_frame_probe"
    merivo="$build/ui/merivo"
    floor="$build/bench/bare_window"
    for program in "$probe" "$merivo" "$floor"; do
        [ -x "$program" ] || { echo "missing $program: build first (cmake --build --preset default)" >&2; exit 2; }
    done
}
