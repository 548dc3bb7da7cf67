#!/usr/bin/env bash
# Shows how the interval field's error box sits on a real desktop: starts PROGRAM on a private
# Xvfb with the openbox window manager, types an interval too big for a 32-bit integer
# ("1000" + "0000000") and reports where the box opens, whether it is centred over the main
# window and tied to it (WM_TRANSIENT_FOR), and the window type and state the manager was given.
# Saves a picture of the whole screen with the box open, then closes the box and the program.
#
#   tools/error-box-check.sh PROGRAM [OUTPUT_DIR]
#
# OUTPUT_DIR (default: the current directory) receives error-box.png and error-box.txt, a copy
# of what is printed. Needs xvfb, openbox, xdotool, x11-utils and imagemagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

(($# >= 1 && $# <= 2)) || { sed -n '2,11s/^# \{0,1\}//p' "$0" >&2; exit 2; }
program=$1
out=$(realpath -m "${2:-.}")
[[ -x $program ]] || { echo "not an executable: $program" >&2; exit 2; }
for tool in Xvfb openbox xdotool xprop xwininfo import; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
mkdir -p "$out"

centre_tolerance=3  # pixels either way still counted as centred

# shellcheck source=tools/desktop.sh
source "$here/desktop.sh"
read -ra interval_field <<<"$(control_centre Edit2)"
read -ra quit_button <<<"$(control_centre Button1)"
dir=$(work_dir)
start_virtual_display 1280x1024
export XDG_RUNTIME_DIR="$dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME="$dir/home"  # Qt reads and writes its settings here, not in ours
mkdir -p "$HOME"

exec > >(tee "$out/error-box.txt") 2>&1

start_window_manager

QT_QPA_PLATFORM=xcb "$program" >"$dir/program.log" 2>&1 &
program_pid=$!
remember_pid "$program_pid"
main=$(find_window --pid "$program_pid" 15) || { echo "no window of the program appeared within 15 s"; exit 1; }
sleep 0.5  # let the window manager finish placing and focusing it

root=$(xwininfo -root | awk '/Window id:/ { print $4 }')

# The window manager's frame around a client: its ancestor just below the root window.
frame_of() {
    local window=$1 parent
    while parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ { print $4 }') &&
        [[ -n $parent ]] && ((parent != root && parent != 0)); do
        window=$parent
    done
    printf '%d\n' "$window"
}

# Absolute geometry of a window: "X Y W H".
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}
hex() { printf '0x%x' "$1"; }

visible_windows() { xdotool search --onlyvisible --pid "$program_pid" --name . 2>/dev/null || true; }

echo "main window: $(hex "$main") ($main) \"$(xdotool getwindowname "$main")\""

xdotool mousemove --window "$main" "${interval_field[@]}" click 1
sleep 0.2
xdotool key --window "$main" End
xdotool type --delay 50 0000000

box=
for _ in $(seq 50); do
    box=$(visible_windows | grep -vx "$main" | head -n1)
    [[ -n $box ]] && break
    sleep 0.1
done
if [[ -z $box ]]; then
    echo "no error box appeared within 5 s"
    echo "windows of the program: $(visible_windows | tr '\n' ' ')"
    import -window root "$out/error-box.png"
    echo "screenshot: $out/error-box.png"
    exit 1
fi
sleep 0.5  # the box is mapped; give the window manager time to place it

echo "error box:   $(hex "$box") ($box) \"$(xdotool getwindowname "$box")\""
read -r mx my mw mh < <(geometry "$main")
read -r bx by bw bh < <(geometry "$box")
read -r mfx mfy mfw mfh < <(geometry "$(frame_of "$main")")
read -r bfx bfy bfw bfh < <(geometry "$(frame_of "$box")")
echo "main window geometry: client ${mw}x${mh}+${mx}+${my}, frame ${mfw}x${mfh}+${mfx}+${mfy}"
echo "error box geometry:   client ${bw}x${bh}+${bx}+${by}, frame ${bfw}x${bfh}+${bfx}+${bfy}"

# Centres in doubled pixels, so that odd sizes need no fractions.
report_centres() {
    local what=$1 ax=$2 ay=$3 aw=$4 ah=$5 bx=$6 by=$7 bw=$8 bh=$9 dx dy
    dx=$(((2 * bx + bw) - (2 * ax + aw)))
    dy=$(((2 * by + bh) - (2 * ay + ah)))
    printf '%s centres: main (%s, %s), box (%s, %s), box offset (%s, %s)\n' "$what" \
        "$(half $((2 * ax + aw)))" "$(half $((2 * ay + ah)))" \
        "$(half $((2 * bx + bw)))" "$(half $((2 * by + bh)))" "$(half "$dx")" "$(half "$dy")"
    ((dx <= 2 * centre_tolerance && dx >= -2 * centre_tolerance &&
        dy <= 2 * centre_tolerance && dy >= -2 * centre_tolerance))
}
half() { if (($1 % 2)); then printf '%d.5' $(($1 / 2)); else printf '%d' $(($1 / 2)); fi; }
client_centred=no frame_centred=no
report_centres client "$mx" "$my" "$mw" "$mh" "$bx" "$by" "$bw" "$bh" && client_centred=yes
report_centres frame "$mfx" "$mfy" "$mfw" "$mfh" "$bfx" "$bfy" "$bfw" "$bfh" && frame_centred=yes
echo "centred over the main window (within $centre_tolerance px): client $client_centred," \
    "frame $frame_centred"

transient=$(xprop -id "$box" WM_TRANSIENT_FOR)
echo "$transient"
echo "main window id: $(hex "$main")"
owner=$(grep -o '0x[0-9a-f]*' <<<"$transient" || true)
if [[ -n $owner ]] && ((owner == main)); then
    echo "transient for the main window: yes"
elif [[ -n $owner ]] && ((owner == root)); then
    echo "transient for the main window: no (transient for the root window)"
elif [[ -n $owner ]]; then
    # Name, size and map state of whatever the box is tied to instead.
    echo "transient for the main window: no; $owner is" \
        "$(xwininfo -id "$owner" | awk -F': ' '/xwininfo: Window id:/ { sub(/^[^"]*/, "", $0); n = $0 }
            /Width:/ { w = $2 } /Height:/ { h = $2 } /Map State:/ { m = $2 }
            END { print n, w "x" h ",", m }')"
else
    echo "transient for the main window: no (no WM_TRANSIENT_FOR)"
fi
xprop -id "$box" _NET_WM_WINDOW_TYPE _NET_WM_STATE WM_CLASS
echo "main window: $(xprop -id "$main" _NET_WM_STATE)"
active=$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' || true)
echo "active window: ${active:-none}"

import -window root "$out/error-box.png"
echo "screenshot: $out/error-box.png"

xdotool key Return  # to the focused window, as from the keyboard
for _ in $(seq 30); do
    visible_windows | grep -qx "$box" || break
    sleep 0.1
done
if visible_windows | grep -qx "$box"; then
    echo "the error box is still open after Return"
else
    echo "error box closed by Return"
fi
sleep 0.3
echo "windows of the program now: $(visible_windows | while read -r w; do hex "$w"; echo -n ' '; done)"

xdotool mousemove --window "$main" "${quit_button[@]}" click 1
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    echo "the program did not end on 終了; windows: $(visible_windows | tr '\n' ' ')"
    import -window root "$out/after-quit.png"
    echo "screenshot: $out/after-quit.png"
else
    status=0
    wait "$program_pid" || status=$?
    echo "the program ended on 終了 with status $status"
fi
if [[ -s $dir/program.log ]]; then
    echo "--- program output:"
    cat "$dir/program.log"
fi
