#!/usr/bin/env bash
# windows_smoke.sh BUILD_DIR | PROGRAM.exe
#
# The Windows program as a user gets it, under Wine: given the Windows build folder, it installs
# the run folder (what the zip holds) into a private folder first; given a Merivo.exe, it runs
# that one. Checks that the main window maps with its title, that a click on 次(1000毎) moves the
# cards to serial 1000 (the serial field's text, copied to the clipboard with Ctrl+A, Ctrl+C and
# read on the X side), and that a close request, as the close box sends it, ends the program
# with exit code 0, also when it comes as the window maps and the program was given a file and
# an option it does not know; then that --version and /?, started with no standard output as
# Explorer starts a program, come up in a message box. Runs in the DISPLAY
# it is given, else in a private Xvfb with a window manager.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
title='Merivoさんのカード探し支援システム'
read -ra next_thousand <<<"$(control_centre Button10)"
read -ra serial_field <<<"$(control_centre Edit1)"

fail() {
    echo "windows_smoke: $1" >&2
    [ -f "$(work_dir)/program.log" ] && sed 's/^/  program: /' "$(work_dir)/program.log" >&2
    exit 1
}

if [[ $1 == *.exe ]]; then
    program=$1
else
    cmake --install "$1" --prefix "$(work_dir)/Merivo" >/dev/null
    program=$(work_dir)/Merivo/Merivo.exe
fi
[ -f "$program" ] || fail "no program at $program"
if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display 1024x768
    start_window_manager
    start_wine_session
fi

started=$SECONDS
bash "$here/../tools/windows/wine-run.sh" "$program" >"$(work_dir)/program.log" 2>&1 &
program_pid=$!
remember_pid "$program_pid"

window=$(find_window --name "^$title\$" --while "$program_pid" 60) || {
    (($? == 2)) && fail "the program ended before its window mapped"
    fail "no window titled $title mapped within 60 s"
}
echo "window $window mapped after $((SECONDS - started)) s"

# The window takes input once it has painted; a click before that would be lost.
sleep 1
xdotool mousemove --window "$window" "${next_thousand[@]}" click 1
sleep 0.5
xdotool mousemove --window "$window" "${serial_field[@]}" click 1
xdotool key --window "$window" ctrl+a ctrl+c
serial=
for _ in $(seq 25); do
    serial=$(xclip -o -selection clipboard 2>/dev/null) || true
    [ -n "$serial" ] && break
    sleep 0.2
done
[ "$serial" = 1000 ] || fail "the serial field reads '$serial' after a click on 次(1000毎), not 1000"
echo "serial after 次(1000毎): $serial"

request_close "$window"
wait_for_exit "$program_pid" 10
[ -n "$exit_status" ] || fail "the program was still running 10 s after the close request"
[ "$exit_status" -eq 0 ] || fail "the program ended with exit code $exit_status after the close request"
echo "closed with exit code 0"

# Started as Explorer starts it for a file dropped on it, with the file's name, and with an
# option it does not know: the window opens all the same. A close request as soon as it maps,
# while the program may still be painting it for the first time, ends it.
bash "$here/../tools/windows/wine-run.sh" "$program" 'C:\windows\win.ini' --frobnicate \
    >"$(work_dir)/program.log" 2>&1 &
program_pid=$!
remember_pid "$program_pid"
window=$(find_window --name "^$title\$" --while "$program_pid" 60) ||
    fail "started with a file and an unknown option, the program opened no window"
echo "started with a file and an unknown option: the window mapped"
request_close "$window"
wait_for_exit "$program_pid" 10
[ "${exit_status:-}" = 0 ] ||
    fail "a close request as the window mapped did not end the program (${exit_status:-still running})"
echo "closed as it mapped, with exit code 0"

# Started as Explorer or a console starts a GUI program, with no standard output of its own:
# the version comes up in a message box, which Return closes.
bash "$here/../tools/windows/wine-run.sh" start /wait /unix "$program" --version \
    </dev/null >"$(work_dir)/version.log" 2>&1 &
version_pid=$!
remember_pid "$version_pid"
box=$(find_window --name '^Merivo$' 30) ||
    fail "Merivo --version with no standard output showed no message box"
version_height=$(xdotool getwindowgeometry --shell "$box" | sed -n 's/^HEIGHT=//p')
xdotool windowactivate --sync "$box" key Return
wait "$version_pid" || fail "Merivo --version in a message box ended with exit code $?"
echo "--version with no standard output: a message box, closed by Return"

# Windows' own way of asking for help gives the help, in the same way.
bash "$here/../tools/windows/wine-run.sh" start /wait /unix "$program" '/?' \
    </dev/null >"$(work_dir)/help.log" 2>&1 &
help_pid=$!
remember_pid "$help_pid"
box=$(find_window --name '^Merivo$' 30) || fail "Merivo /? showed no message box"
# The help's lines make a taller box than the version's one line.
help_height=$(xdotool getwindowgeometry --shell "$box" | sed -n 's/^HEIGHT=//p')
((help_height > version_height + 50)) ||
    fail "Merivo /? showed a box of ${help_height} pixels, no taller than the version's (${version_height})"
xdotool windowactivate --sync "$box" key Return
wait "$help_pid" || fail "Merivo /? in a message box ended with exit code $?"
echo "/?: the help in a message box, closed by Return"
