#!/usr/bin/env bash
# pause_real_input.sh PROGRAM
#
# The automatic display's pause under real X input (XTest, made and timed by
# pause_real_input.py), for the Linux program or, given a Merivo.exe, the Windows one under Wine:
#   - at the longest interval (2147483647 ms), 開始 and then 停止 after the first step: a click
#     on 次の組合せ moves the serial number within a second of the stop, to 2;
#   - in the same state, 終了 ends the process within a second;
#   - by the keyboard alone, 開始 by Space, then Tab and Space (to 停止 and on it): a click on
#     次の組合せ moves the serial number within a second of the Space, to 2; Shift+Tab ten times
#     (to 終了) and Enter end the process within a second;
#   - the interval field's menu, opened by a right-click during a 100-ms run and kept open
#     for 3 s, holds the run: no step until it has closed;
#   - in the window shrunk below its controls, during 1000-ms pauses, three wheel notches move
#     the view 72 pixels, and a double-click on the down arrow 16 more.
# The Linux program runs on a private Xvfb with openbox; the Windows one in the DISPLAY and Wine
# session it is given, else in private ones.
# Exits 77, which CTest reports as skipped, where a tool it needs is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$1
skip() { echo "skipped: $1"; exit 77; }
for tool in Xvfb openbox xdotool xclip; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-dependencies.sh)"
done
/usr/bin/python3 -c 'import Xlib.ext.xtest' 2>/dev/null || skip "python3-xlib is not installed"
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
title='Merivoさんのカード探し支援システム'
probe() { /usr/bin/python3 "$here/pause_real_input.py" "$@"; }
now_ms() { local micro="${EPOCHREALTIME/[.,]/}"; echo $((micro / 1000)); }

failed=0
fail() {
    echo "pause_real_input: $1" >&2
    failed=1
}

if [[ $program == *.exe ]]; then
    if [ -z "${DISPLAY:-}" ]; then
        start_virtual_display 1024x768
        start_window_manager
        start_wine_session
    fi
else
    start_virtual_display 1024x768
    start_window_manager
    export QT_QPA_PLATFORM=xcb
fi

# Starts the program and sets program_pid and window.
start_program() {
    if [[ $program == *.exe ]]; then
        bash "$here/../tools/windows/wine-run.sh" "$program" >"$(work_dir)/program.log" 2>&1 &
        program_pid=$!
        remember_pid "$program_pid"
        window=$(find_window --name "^$title\$" --while "$program_pid" 60)
    else
        "$program" >"$(work_dir)/program.log" 2>&1 &
        program_pid=$!
        remember_pid "$program_pid"
        window=$(find_window --pid "$program_pid" 30)
    fi
    # The window takes input once it has painted.
    sleep 1
}

click() {
    local place
    read -ra place <<<"$(control_centre "$1")"
    xdotool mousemove --window "$window" "${place[@]}" click 1
}

# Types the interval as digits, which the field's key filter lets through.
set_interval() {
    click Edit2
    xdotool key --window "$window" End BackSpace BackSpace BackSpace BackSpace
    xdotool type --window "$window" "$1"
}

close_program() {
    request_close "$window"
    wait_for_exit "$program_pid" 10
    [ -n "$exit_status" ] || fail "still running 10 s after the close request"
}

serial_number() {
    printf none | xclip -i -selection clipboard
    click Edit1
    xdotool key --window "$window" ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null || true
}

# Stop, then next, at the longest interval.
start_program
set_interval 2147483647
click Button4
sleep 0.5
if moved_after=$(probe stop-then-next "$window"); then
    serial=$(serial_number)
    echo "停止, then 次の組合せ: the serial number moved to $serial ${moved_after} ms after the stop"
    ((moved_after < 1000)) || fail "the serial number moved only ${moved_after} ms after the stop"
    [ "$serial" = 2 ] || fail "the serial number is '$serial' after a step and 次の組合せ, not 2"
else
    fail "停止, then 次の組合せ: $moved_after"
fi
close_program

# Waits for the process to end after `released` (ms), what made it end being $1.
expect_end_after() {
    local what=$1 released=$2 ended=
    while (($(now_ms) - released < 3000)); do
        local state=Z
        { read -r _ _ state _ </proc/"$program_pid"/stat; } 2>/dev/null || true
        if [ "$state" = Z ]; then
            ended=$(($(now_ms) - released))
            break
        fi
        sleep 0.005
    done
    if [ -n "$ended" ]; then
        echo "$what: the process ended ${ended} ms after it"
        ((ended < 1000)) || fail "the process ended only ${ended} ms after $what"
        wait "$program_pid" || fail "the process ended with exit code $? after $what"
    else
        fail "the process was still running 3 s after $what"
        close_program
    fi
}

# Exit, at the longest interval.
start_program
set_interval 2147483647
click Button4
sleep 0.5
expect_end_after "the click on 終了" "$(probe click "$window" Button1)"

# By the keyboard: from the interval field, Shift+Tab twice to 開始, and Space starts the run.
start_program
set_interval 2147483647
probe keys "$window" shift+Tab shift+Tab space >/dev/null
sleep 0.5
if moved_after=$(probe keys-then-next "$window" Tab space); then
    serial=$(serial_number)
    echo "Tab and Space, then 次の組合せ: the serial number moved to $serial ${moved_after} ms after the Space"
    ((moved_after < 1000)) || fail "the serial number moved only ${moved_after} ms after Tab and Space"
    [ "$serial" = 2 ] || fail "the serial number is '$serial' after a step, Tab, Space and 次の組合せ, not 2"
else
    fail "Tab and Space, then 次の組合せ: $moved_after"
fi
close_program

start_program
set_interval 2147483647
probe keys "$window" shift+Tab shift+Tab space >/dev/null
sleep 0.5
back_to_exit=()
for _ in {1..10}; do back_to_exit+=(shift+Tab); done
expect_end_after "Shift+Tab to 終了 and Enter" "$(probe keys "$window" "${back_to_exit[@]}" Return)"

# The interval field's menu open for 3 s during a 100-ms run holds it.
start_program
set_interval 100
click Button4
held=$(probe menu-holds "$window" 3) || true
echo "the menu open for 3 s in a 100-ms run: ${held//$'\n'/, }"
grep -qx 'steps 0' <<<"$held" || fail "the run stepped while the menu was open"
grep -qE '^stepped-after [0-9]+$' <<<"$held" || fail "the run did not step on once the menu had closed"
close_program

# Wheel and double-click in 1000-ms pauses, in the shrunk window.
start_program
click Button4
sleep 0.3
xdotool windowsize "$window" 250 180
sleep 0.5
scrolled=$(probe scroll "$window") || true
echo "in 1000-ms pauses, scrolled by: ${scrolled//$'\n'/, }"
grep -qx 'wheel 72' <<<"$scrolled" || fail "three wheel notches did not move the view 72 pixels"
grep -qx 'double-click 16' <<<"$scrolled" ||
    fail "a double-click on the down arrow did not move the view 16 pixels"
close_program

exit "$failed"
