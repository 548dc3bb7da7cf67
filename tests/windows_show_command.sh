#!/usr/bin/env bash
# windows_show_command.sh PROGRAM.exe
#
# The window opens as its starter asks, under Wine: `start /min` (a shortcut's "Run: Minimized")
# opens it minimised, `start /max` maximised, and a plain start normal. Restored from either, it
# has its designed size. Each start is ended by a close request. Runs in the DISPLAY it is given,
# else in a private Xvfb with a window manager.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
program=$1
title='Merivoさんのカード探し支援システム'
designed_size=401x321

fail() {
    echo "windows_show_command: $1" >&2
    exit 1
}

if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display 1024x768
    start_window_manager
    start_wine_session
fi

# The window of the title, shown or not: a minimised window is not viewable.
any_window() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --name "^$title\$" 2>/dev/null | head -n1) || true
        [ -n "$id" ] && { printf '%s\n' "$id"; return 0; }
        sleep 0.2
    done
    return 1
}

# "Iconic", "Normal" or "Withdrawn" (ICCCM's WM_STATE), and whether it is maximised (EWMH).
state_of() {
    local state maximised=no
    state=$(xprop -id "$1" WM_STATE | sed -n 's/^[[:space:]]*window state: //p')
    if xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; then maximised=yes; fi
    echo "$state maximised=$maximised"
}

size_of() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'; }

# Waits up to five seconds for the window's state to be $2.
expect_state() {
    local state
    for _ in $(seq 25); do
        state=$(state_of "$1")
        [ "$state" = "$2" ] && return 0
        sleep 0.2
    done
    fail "$3: the window is '$state', not '$2'"
}

for how in /min /max normal; do
    options=(/wait)
    [ "$how" = normal ] || options+=("$how")
    bash "$here/../tools/windows/wine-run.sh" start "${options[@]}" /unix "$program" \
        </dev/null >"$(work_dir)/program.log" 2>&1 &
    starter=$!
    remember_pid "$starter"
    window=$(any_window) || fail "start $how: no window titled $title within 30 s"
    case $how in
        /min)
            expect_state "$window" "Iconic maximised=no" "start /min"
            xdotool windowactivate "$window" 2>/dev/null || xdotool windowmap "$window"
            ;;
        /max)
            expect_state "$window" "Normal maximised=yes" "start /max"
            wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
            ;;
    esac
    expect_state "$window" "Normal maximised=no" "start $how, then restored"
    size=$(size_of "$window")
    [ "$size" = "$designed_size" ] || fail "start $how: restored, the window is $size, not $designed_size"
    if [ "$how" = normal ]; then
        echo "start: a normal window of $size"
    else
        echo "start $how: as asked, and restored to $size"
    fi
    request_close "$window"
    wait_for_exit "$starter" 20
    [ "${exit_status:-}" = 0 ] || fail "start $how: a close request did not end the program (${exit_status:-still running})"
done
