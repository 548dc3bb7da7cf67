#!/usr/bin/env bash
# wayland_smoke.sh PROGRAM
#
# Starts PROGRAM natively on a headless Weston compositor (no X11 involved) and checks, from the
# client's own protocol log (WAYLAND_DEBUG), that it opens its main window there: an
# xdg_toplevel titled with the window's title whose surface is committed with a buffer, after
# the compositor's first configure was acknowledged. The program must still be running 1.5 s
# after it started. Exits 77, which CTest reports as skipped, where weston or Qt's Wayland
# platform plugin is not installed. Weston and the program are stopped on every way out.
set -u
program=$1
title='Merivoさんのカード探し支援システム'
skipped=77

if ! command -v weston >/dev/null 2>&1; then
    echo "skipped: weston is not installed (apt-get install weston)"
    exit $skipped
fi
if ! compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null; then
    echo "skipped: Qt's Wayland platform plugin is not installed (apt-get install qt6-wayland)"
    exit $skipped
fi

# shellcheck source=../tools/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/desktop.sh"
runtime=$(work_dir)

fail() {
    echo "wayland_smoke: $1"
    echo "--- program output"
    grep -v '^\[' "$runtime/program.log" | head -n 20
    echo "--- weston log"
    tail -n 20 "$runtime/weston.log"
    exit 1
}

# A private runtime folder and configuration, so that no session's compositor or weston.ini
# takes part; the kiosk shell and no input method, so that weston starts no clients of its own.
export XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime
printf '[core]\nshell=kiosk-shell.so\n\n[input-method]\npath=\n' >"$runtime/weston.ini"
socket=merivo-test-$$
weston --backend=headless-backend.so --use-pixman --socket="$socket" --idle-time=0 \
    --log="$runtime/weston.log" &
weston_pid=$!
remember_pid "$weston_pid"
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston exited before it opened its socket"
    sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston did not open its socket within 10 s"

env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    "$program" >"$runtime/program.log" 2>&1 &
program_pid=$!
remember_pid "$program_pid"
started=$(date +%s%N)

# The window's surface: the wl_surface behind the xdg_surface whose toplevel carries the title.
# The log names an object interface@id up to libwayland 1.22 and interface#id from 1.23 on.
window_shown() {
    local log=$runtime/program.log toplevel xdg_surface surface
    toplevel=$(grep -F ".set_title(\"$title\")" "$log" |
        sed -n 's/.*-> xdg_toplevel[@#]\([0-9]*\)\.set_title.*/\1/p' | head -n 1)
    [ -n "$toplevel" ] || return 1
    xdg_surface=$(sed -n "s/.*-> xdg_surface[@#]\([0-9]*\)\.get_toplevel(new id xdg_toplevel[@#]$toplevel).*/\1/p" \
        "$log" | head -n 1)
    [ -n "$xdg_surface" ] || return 1
    surface=$(sed -n "s/.*get_xdg_surface(new id xdg_surface[@#]$xdg_surface, wl_surface[@#]\([0-9]*\)).*/\1/p" \
        "$log" | head -n 1)
    [ -n "$surface" ] || return 1
    grep -q -- "-> xdg_surface[@#]$xdg_surface\.ack_configure(" "$log" || return 1
    # A buffer attached to that surface and a commit of it after the attach.
    sed -n "/-> wl_surface[@#]$surface\.attach(wl_buffer[@#]/,\$p" "$log" |
        grep -q -- "-> wl_surface[@#]$surface\.commit()"
}

for _ in $(seq 100); do
    window_shown && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program exited before it showed its window"
    sleep 0.1
done
window_shown || fail "no window titled \"$title\" was committed with a buffer within 10 s"

elapsed_ms=$((($(date +%s%N) - started) / 1000000))
if [ "$elapsed_ms" -lt 1500 ]; then
    remaining_ms=$((1500 - elapsed_ms))
    sleep "$((remaining_ms / 1000)).$(printf '%03d' $((remaining_ms % 1000)))"
fi
kill -0 "$program_pid" 2>/dev/null || fail "the program exited within 1.5 s of starting"
echo "wayland_smoke: window \"$title\" shown on weston, program running after 1.5 s"
