#!/usr/bin/env bash
# Starts PROGRAM on a private desktop with accessibility on and prints its accessibility tree as
# a screen reader gets it over AT-SPI: a private Xvfb, a private session bus, the accessibility
# bus, then the program; all of it ends with the script.
#
#   tools/accessibility-tree.sh [--click X,Y] [--watch-names SECONDS] [--screenshot FILE]
#                               [--timeout S] PROGRAM [ARGS]
#
#   --click X,Y            click the main window at this window-relative point first, then read
#                          the tree (e.g. --click 200,268: the second 表示順 row, right of its text)
#   --watch-names SECONDS  after the tree, click 次の組合せ and print the name changes announced
#                          within SECONDS (the card pictures should announce their new faces)
#   --screenshot FILE      save a picture of the main window (after the click, if any)
#   --timeout S            how long to wait for the program on the bus (default 15)
#
# Needs xvfb, dbus, at-spi2-core, xdotool and python3-pyatspi (Debian's /usr/bin/python3).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

usage() { sed -n '2,16s/^# \{0,1\}//p' "$0" >&2; exit 2; }
reader_args=()
timeout=15
while (($#)); do
    case $1 in
        --click | --after-click) reader_args+=(--click "${2:?--click needs X,Y}"); shift 2 ;;
        --watch-names) reader_args+=(--watch-names "${2:?--watch-names needs SECONDS}"); shift 2 ;;
        --screenshot) reader_args+=(--screenshot "$(realpath -m "${2:?}")"); shift 2 ;;
        --timeout) timeout=${2:?}; shift 2 ;;
        -h | --help) usage ;;
        --) shift; break ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) break ;;
    esac
done
(($#)) || usage
program=$1
shift
[[ -x $program ]] || { echo "not an executable: $program" >&2; exit 2; }
for tool in Xvfb dbus-daemon xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "missing: python3-pyatspi" >&2; exit 2; }

# shellcheck source=tools/virtual-display.sh
source "$here/virtual-display.sh"
# shellcheck source=tools/desktop-buses.sh
source "$here/desktop-buses.sh"
dir=$(work_dir)
start_virtual_display 1280x1024

# A runtime directory of our own keeps the buses' sockets away from any real desktop session.
export XDG_RUNTIME_DIR="$dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_PID

start_session_bus
start_atspi_bus
# Some at-spi2-core builds do not activate the registry; start it if nobody owns its name.
if ! dbus-send --bus="$atspi_bus_address" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; then
    /usr/libexec/at-spi2-registryd >"$dir/registryd.log" 2>&1 &
    remember_pid $!
fi

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$program" "$@" >"$dir/program.log" 2>&1 &
program_pid=$!
remember_pid "$program_pid"

# In the background, so that an interrupt reaches the tear-down without waiting for the reader.
"$python" "$here/accessibility_tree.py" --pid "$program_pid" --timeout "$timeout" \
    "${reader_args[@]}" &
reader_pid=$!
remember_pid "$reader_pid"
status=0
wait "$reader_pid" || status=$?
if ((status != 0)) || [[ -s $dir/program.log ]]; then
    if [[ -s $dir/program.log ]]; then
        echo "--- program output:" >&2
        cat "$dir/program.log" >&2
    fi
fi
exit "$status"
