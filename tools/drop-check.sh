#!/usr/bin/env bash
# Drops text from a second program onto the interval field, as a user would with the mouse, on a
# private Xvfb with the openbox window manager, and checks that the error box it raises can be
# answered. By default the drop is made during the 3000 ms pause of a running display; with
# --idle, while nothing runs. Then Return (to the focused window, as from the keyboard) must close
# the box within a second, a running display must step on, and a close of the main window by the
# window manager (Alt+F4) must end the program with exit code 0.
#
#   tools/drop-check.sh [--idle] [--text TEXT] PROGRAM [OUTPUT_DIR]
#
# TEXT (default 12a) must be text the field cannot convert, so that the box comes up.
#
# Prints every step with its time in milliseconds since the program was started. OUTPUT_DIR
# (default: the current directory) receives drop-check.txt, a copy of what is printed, and
# pictures of the screen: box.png with the box up, after-box.png just after Return, later.png
# 3.5 s after that.
# Needs xvfb, openbox, xdotool, x11-utils, imagemagick and python3-pyqt6 (for the drag source,
# tools/drag_source.py).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

usage() { sed -n '2,19s/^# \{0,1\}//p' "$0" >&2; exit 2; }
idle=no
text=12a
while (($#)); do
    case $1 in
        --idle) idle=yes; shift ;;
        --text) text=${2:?--text needs TEXT}; shift 2 ;;
        -h | --help) usage ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) break ;;
    esac
done
(($# >= 1 && $# <= 2)) || usage
program=$1
out=$(realpath -m "${2:-.}")
[[ -x $program ]] || { echo "not an executable: $program" >&2; exit 2; }
for tool in Xvfb openbox xdotool xprop xwininfo import compare; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
/usr/bin/python3 -c 'import PyQt6.QtWidgets' 2>/dev/null || { echo "missing: python3-pyqt6" >&2; exit 2; }
mkdir -p "$out"

# Window-relative points of the main window's controls.
interval_field=(228 186)  # centre of the interval field
drop_point=(266 186)      # right of its text, so the dropped text goes to the end
start_button=(141 172)    # centre of 開始
serial_field=97x20+8+84   # the serial number field, as a crop geometry
pause_ms=3000

# shellcheck source=tools/virtual-display.sh
source "$here/virtual-display.sh"
dir=$(work_dir)
start_virtual_display 1280x1024
export XDG_RUNTIME_DIR="$dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME="$dir/home"  # Qt reads and writes its settings here, not in ours
mkdir -p "$HOME"

exec > >(tee "$out/drop-check.txt") 2>&1

start_window_manager

# The visible, titled top-level windows of a process (all conditions must match: xdotool's
# default is any of them).
windows_of() { xdotool search --all --onlyvisible --pid "$1" --name . 2>/dev/null || true; }
window_of() {
    local id
    for _ in $(seq 75); do
        id=$(windows_of "$1" | head -n1)
        [[ -n $id ]] && { printf '%s\n' "$id"; return 0; }
        sleep 0.2
    done
    echo "no window of process $1 appeared within 15 s" >&2
    return 1
}

epoch=$(date +%s%N)
ms() { echo $((($(date +%s%N) - epoch) / 1000000)); }
say() { printf '%6d ms  %s\n' "$(ms)" "$*"; }

QT_QPA_PLATFORM=xcb "$program" >"$dir/program.log" 2>&1 &
program_pid=$!
remember_pid "$program_pid"
main=$(window_of "$program_pid")
/usr/bin/python3 "$here/drag_source.py" "$text" 700 100 >"$dir/source.log" 2>&1 &
source_pid=$!
remember_pid "$source_pid"
source_window=$(window_of "$source_pid")
sleep 0.5  # let the window manager finish placing and focusing them
say "main window $(printf '0x%x' "$main"), drag source $(printf '0x%x' "$source_window") offering \"$text\""

visible_windows() { windows_of "$program_pid"; }
serial_picture() { import -window "$main" -crop "$serial_field" +repage "$1"; }

if [[ $idle == no ]]; then
    xdotool mousemove --window "$main" "${interval_field[@]}" click 1
    xdotool key --window "$main" End BackSpace BackSpace BackSpace BackSpace
    xdotool type --delay 30 "$pause_ms"
    sleep 0.3
    xdotool mousemove --window "$main" "${start_button[@]}" click 1
    started=$(ms)
    say "clicked 開始 with the interval $pause_ms: the run steps and pauses"
    sleep 0.3
fi

# The drag: press on the source, move over to the interval field in steps, release there.
xdotool mousemove --window "$source_window" 80 30 mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$main" $((drop_point[0] + 40 * (6 - step))) "${drop_point[1]}"
    sleep 0.05
done
xdotool mouseup 1
say "dropped on the interval field"

box=
for _ in $(seq 100); do
    box=$(visible_windows | grep -vx "$main" | head -n1)
    [[ -n $box ]] && break
    sleep 0.05
done
if [[ -z $box ]]; then
    say "no error box appeared within 5 s"
    import -window root "$out/box.png"
    exit 1
fi
boxed=$(ms)
say "error box up: \"$(xdotool getwindowname "$box")\""
if [[ $idle == no ]]; then
    if ((boxed - started < pause_ms)); then
        say "the box came up inside the pause ($((boxed - started)) ms after 開始)"
    else
        say "the box came up after the pause ($((boxed - started)) ms after 開始)"
    fi
fi
sleep 0.3
import -window root "$out/box.png"

if [[ $idle == no ]]; then
    # Answer only once the pause is over.
    while (($(ms) - started < pause_ms + 500)); do sleep 0.05; done
fi
xdotool key Return
answered=$(ms)
say "Return pressed$([[ $idle == no ]] && echo " ($((answered - started)) ms after 開始)")"
box_shown() { xwininfo -id "$box" 2>/dev/null | grep -q 'Map State: IsViewable'; }
while box_shown && (($(ms) - answered < 2000)); do sleep 0.01; done
if box_shown; then
    say "the error box is still open $(($(ms) - answered)) ms after Return"
    import -window root "$out/after-box.png"
    exit 1
fi
say "error box closed, $(($(ms) - answered)) ms after Return"
# The source's own times, on our clock.
awk -v epoch=$((epoch / 1000000)) '/^drag/ { t = $4; sub(":", "", t)
    printf "%6d ms  drag source: drag %s%s\n", t - epoch, $2, ($5 != "" ? ", " $5 : "") }' \
    "$dir/source.log"
sleep 0.2
import -window root "$out/after-box.png"
serial_picture "$dir/serial-1.png"

if [[ $idle == no ]]; then
    sleep 3.5
    import -window root "$out/later.png"
    serial_picture "$dir/serial-2.png"
    changed=$(compare -metric AE "$dir/serial-1.png" "$dir/serial-2.png" null: 2>&1 || true)
    if [[ $changed != 0 ]]; then
        say "the run stepped again: the serial number changed ($changed pixels) within 3.5 s"
    else
        say "the run did not step again within 3.5 s"
        exit 1
    fi
fi

xdotool windowactivate --sync "$main"
closing=$(ms)
xdotool key alt+F4
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$program_pid" 2>/dev/null; then
    say "the program did not end within 5 s of Alt+F4"
    exit 1
fi
status=0
wait "$program_pid" || status=$?
say "Alt+F4 on the main window: the program ended $(($(ms) - closing)) ms later with exit code $status"
if [[ -s $dir/program.log ]]; then
    echo "--- program output:"
    cat "$dir/program.log"
fi
exit "$status"
