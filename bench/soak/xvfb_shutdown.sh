#!/usr/bin/env bash
# Ends the real program during an automatic display, under a private Xvfb, RUNS times in a row,
# and checks that each time the process is gone within the pause plus 100 ms.
#
#   bench/soak/xvfb_shutdown.sh [exit-button|close-window|alt-f4][-idle] [RUNS=100] [PAUSE_MS=300]
#
# Each run: start build/default/ui/merivo, wait for its first painted frame, type PAUSE_MS into
# the interval field (End, BackSpace x5, digits, so the key filter lets it through), click start,
# check the window's pixels change from one pause to the next (the display is running), then end
# it at a random moment and time from just before the ending action to the process's exit:
#   exit-button   the probe clicks the exit button through XTest; the time runs from the
#                 moment the server had the button release (xdotool itself takes 100 ms or more
#                 to start and click, which would swamp the figure);
#   close-window  WM_DELETE_WINDOW is sent, as a window manager's close box does (bare Xvfb has
#                 no window manager, and "xdotool windowclose" destroys the X window instead of
#                 asking the program to close); the time runs from the moment it was sent;
#   alt-f4        xdotool sends alt+F4; without a window manager nothing turns it into a close,
#                 so this mode is expected to fail and is kept to show it.
# A mode ending in -idle ends the program the same way without starting the display: the floor,
# what the ending action and the process's teardown cost by themselves.
# Prints one line per failed run, then PASS or FAIL with the slowest and median end times.
set -euo pipefail
mode="${1:-exit-button}"
idle=0
if [[ "$mode" == *-idle ]]; then
    idle=1
    mode="${mode%-idle}"
fi
runs="${2:-100}"
pause="${3:-300}"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tools/desktop.sh
source "$here/../../tools/desktop.sh"
# shellcheck source=../startup/programs.sh
source "$here/../startup/programs.sh"
need_programs probe merivo
command -v xdotool >/dev/null || { echo "xdotool is needed (apt-get install xdotool)" >&2; exit 2; }
start_virtual_display 1024x768
export QT_QPA_PLATFORM=xcb

# Places in window coordinates, from the form (no scaling at a 12-pixel text height).
read -ra interval_field <<<"$(control_centre Edit2)"
read -ra start_button <<<"$(control_centre Button4)"
read -ra exit_button <<<"$(control_centre Button1)"
limit=$((pause + 100))

# Wall-clock milliseconds from bash's own clock: no program is started to read it.
now_ms() { local micro="${EPOCHREALTIME/[.,]/}"; echo $((micro / 1000)); }

click_at() {  # window x y
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

failures=0
times=()
for run in $(seq "$runs"); do
    "$merivo" 2>/dev/null &
    pid=$!
    if ! window="$("$probe" find "$pid")"; then
        echo "run $run: no window"; failures=$((failures + 1)); kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; continue
    fi
    click_at "$window" "${interval_field[@]}"
    xdotool key --window "$window" End BackSpace BackSpace BackSpace BackSpace BackSpace
    xdotool type --window "$window" "$pause"
    if [ "$idle" = 0 ]; then
        click_at "$window" "${start_button[@]}"
        sleep "$(awk -v p="$pause" 'BEGIN { print p / 2000 }')"
        before="$("$probe" hash "$window")"
        sleep "$(awk -v p="$pause" 'BEGIN { print (p + 60) / 1000 }')"
        after="$("$probe" hash "$window")"
        if [ "$before" = "$after" ]; then
            echo "run $run: the automatic display is not running (window unchanged over a pause)"
            failures=$((failures + 1)); kill "$pid"; wait "$pid" 2>/dev/null || true; continue
        fi
        # End at a random moment within the pause.
        sleep "$(awk -v p="$pause" -v r="$RANDOM" 'BEGIN { print p * (r / 32768) / 1000 }')"
    fi
    case "$mode" in
        exit-button) released="$("$probe" click "$window" "${exit_button[@]}")"; begin=$((released / 1000)) ;;
        close-window) begin="$(request_close "$window" --print-time)" ;;
        alt-f4) begin="$(now_ms)"; xdotool key --window "$window" alt+F4 ;;
        *) echo "unknown mode $mode" >&2; kill "$pid"; exit 2 ;;
    esac
    # Wait for the exit (a zombie counts as ended), at most three seconds; no programs are
    # started in this loop, so that it sees the end within about a millisecond.
    ended=0
    while [ $(( $(now_ms) - begin )) -lt 3000 ]; do
        state=Z
        { read -r _ _ state _ </proc/"$pid"/stat; } 2>/dev/null || true
        if [ "$state" = Z ]; then
            ended=1; break
        fi
        sleep 0.001
    done
    end="$(now_ms)"
    if [ "$ended" = 0 ]; then
        echo "run $run: still running 3 s after $mode"
        failures=$((failures + 1)); kill -9 "$pid"; wait "$pid" 2>/dev/null || true; continue
    fi
    status=0; wait "$pid" || status=$?
    elapsed=$((end - begin))
    times+=("$elapsed")
    if [ "$status" != 0 ] || [ "$elapsed" -gt "$limit" ]; then
        echo "run $run: ended after $elapsed ms (limit $limit), exit code $status"
        failures=$((failures + 1))
    fi
done

stats="$(printf '%s\n' "${times[@]:-}" | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "median %d ms, slowest %d ms", v[int((NR + 1) / 2)], v[NR]; else printf "no runs ended" }')"
if [ "$failures" = 0 ]; then
    echo "xvfb_shutdown $mode$([ $idle = 1 ] && echo -idle): PASS runs=$runs pause=${pause}ms limit=${limit}ms end times: $stats"
else
    echo "xvfb_shutdown $mode$([ $idle = 1 ] && echo -idle): FAIL $failures of $runs runs failed; pause=${pause}ms limit=${limit}ms end times: $stats"
    exit 1
fi
