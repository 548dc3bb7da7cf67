#!/usr/bin/env bash
# What each program's start-up touches, merivo beside the floor (bare_window), each started once
# per tracer under a private Xvfb and session bus and ended once its first frame is painted:
#   - files opened under a MIME database (paths containing /mime/), from strace -e openat;
#   - image-format plugins: opened (Qt reads every plugin's metadata when it first looks for
#     one) and loaded (mapped into the process at the first frame, from /proc/PID/maps);
#   - fontconfig font matches, from ltrace: the calls FcFontMatch, FcFontSort and
#     FcFontRenderPrepare that the program (Qt) makes into libfontconfig.
#
#   bench/startup/trace_startup.sh [--a11y on|off] [--keep DIR]
#
# --a11y on adds an AT-SPI bus and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, as in run_startup.sh.
# --keep DIR leaves the raw traces there (merivo.strace, floor.ltrace, ...).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tools/desktop.sh
source "$here/../../tools/desktop.sh"
in_session_bus "$@"
# shellcheck source=programs.sh
source "$here/programs.sh"
a11y=off
keep=""
while [ $# -gt 0 ]; do
    case "$1" in
        --a11y) a11y="${2:-}"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        *) echo "usage: $0 [--a11y on|off] [--keep DIR]" >&2; exit 2 ;;
    esac
done
[ "$a11y" = on ] || [ "$a11y" = off ] || { echo "--a11y takes on or off" >&2; exit 2; }

need_programs probe merivo floor
for tool in strace ltrace dbus-send; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install $tool)" >&2; exit 2; }
done
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    traces="$keep"
else
    traces="$(work_dir)"
fi

start_virtual_display 1024x768
export QT_QPA_PLATFORM=xcb
if [ "$a11y" = on ]; then
    start_accessibility_bus
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi

# Runs PROGRAM under a tracer until its first painted frame; the tracer command comes first.
# Leaves the program's mapped image-format plugins in $traces/NAME.maps.
traced_start() {
    local name="$1" tracer_pid pid=""
    shift
    "$@" >/dev/null 2>&1 &
    tracer_pid=$!
    for _ in $(seq 500); do
        pid="$(ps -o pid= --ppid "$tracer_pid" | head -n 1 | tr -d ' ')"
        [ -n "$pid" ] && break
        sleep 0.01
    done
    [ -n "$pid" ] || { echo "$name: the traced program did not start" >&2; exit 1; }
    if ! "$probe" find "$pid" >/dev/null; then
        echo "$name: no painted window under the tracer" >&2
        exit 1
    fi
    grep -o '[^ /]*imageformats/[^ ]*' "/proc/$pid/maps" 2>/dev/null | sort -u >"$traces/$name.maps" || true
    kill "$pid" 2>/dev/null || true
    wait "$tracer_pid" 2>/dev/null || true
}

declare -A row
for name in merivo floor; do
    program="$merivo"
    [ "$name" = floor ] && program="$floor"
    traced_start "$name" strace -f -qq -e trace=openat -o "$traces/$name.strace" "$program"
    traced_start "$name.ltrace" ltrace -f -o "$traces/$name.ltrace" \
        -e 'FcFontMatch@*+FcFontSort@*+FcFontRenderPrepare@*' "$program"
    opened="$traces/$name.strace"
    # Successful opens only: a lookup that finds no file opens nothing.
    row[$name, mime]="$(grep '/mime/' "$opened" | grep -vc '= -1 ' || true)"
    row[$name, mime_tried]="$(grep -c '/mime/' "$opened" || true)"
    row[$name, plugins_opened]="$(awk -F'"' '/imageformats\/[^"]*\.so"/ && !/= -1 / { seen[$2] = 1 }
        END { print length(seen) }' "$opened")"
    row[$name, plugins_loaded]="$(wc -l <"$traces/$name.maps")"
    names="$(sed 's|.*/lib\(.*\)\.so|\1|' "$traces/$name.maps" | paste -sd, -)"
    row[$name, plugin_names]="${names:--}"
    for call in FcFontMatch FcFontSort FcFontRenderPrepare; do
        row[$name, $call]="$(grep -c "[>]$call(" "$traces/$name.ltrace" || true)"
    done
    row[$name, matches]=$((row[$name, FcFontMatch] + row[$name, FcFontSort] + row[$name, FcFontRenderPrepare]))
done

printf 'start-up traces, a11y %s, each program until its first painted frame (display %s)\n' "$a11y" "$DISPLAY"
line() { printf '  %-46s %-22s %s\n' "$1" "$2" "$3"; }
line "" merivo "floor (bare_window)"
line "MIME database files opened (/mime/)" "${row[merivo, mime]}" "${row[floor, mime]}"
line "  open attempts, found or not" "${row[merivo, mime_tried]}" "${row[floor, mime_tried]}"
line "image-format plugins opened (metadata read)" "${row[merivo, plugins_opened]}" "${row[floor, plugins_opened]}"
line "image-format plugins loaded" "${row[merivo, plugins_loaded]}" "${row[floor, plugins_loaded]}"
line "  which" "${row[merivo, plugin_names]}" "${row[floor, plugin_names]}"
line "fontconfig font matches, in all" "${row[merivo, matches]}" "${row[floor, matches]}"
for call in FcFontMatch FcFontSort FcFontRenderPrepare; do
    line "  $call" "${row[merivo, $call]}" "${row[floor, $call]}"
done
mime_files="$(awk -F'"' '$2 ~ /\/mime\// && !/= -1 / { print $2 }' "$traces/merivo.strace" | sort -u)"
if [ -n "$mime_files" ]; then
    echo "  MIME files merivo opened:"
    sed 's/^/    /' <<<"$mime_files"
fi
