#!/usr/bin/env bash
# accessibility_tree.sh PROGRAM
#
# What a screen reader gets of the window over AT-SPI, on a private desktop with accessibility
# on: a private Xvfb, a session bus of its own and the accessibility bus. The tree, printed
# whole, must name the window by its title, the two fields by their labels, the buttons by
# their captions and the seven card slots as pictures named after their faces; a click on
# 次の組合せ (serial number 1, whose last two faces are swapped) must announce the two slots'
# new names. Nothing in it may be unnamed. Every text query on the two fields (character, word,
# sentence and line, at, before and after every offset) must answer within 100 ms with the right
# text; each that gets no answer within a second fails, and the rest are not asked. Exits 77, which CTest reports as skipped, where a package it needs is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
skip() { echo "skipped: $1"; exit 77; }
for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-dependencies.sh)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
in_session_bus "$@"
program=$1

start_virtual_display 1024x768
start_accessibility_bus
# Some at-spi2-core builds do not activate the registry; start it if nobody owns its name.
if ! dbus-send --bus="$atspi_bus_address" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; then
    /usr/libexec/at-spi2-registryd >"$(work_dir)/registryd.log" 2>&1 &
    remember_pid $!
fi
export HOME="$(work_dir)/home"  # Qt reads and writes its settings here, not in ours
mkdir -p "$HOME"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$program" >"$(work_dir)/program.log" 2>&1 &
program_pid=$!
remember_pid "$program_pid"

tree=$(work_dir)/tree.txt
failed=0
/usr/bin/python3 "$here/accessibility_tree.py" --pid "$program_pid" --timeout 30 \
    --text-queries --query-limit 0.1 --watch-names 3 >"$tree" || failed=1
cat "$tree"

expect() {
    grep -qE -- "$2" "$tree" || { echo "accessibility_tree: $1 (no line matching: $2)"; failed=1; }
}
expect "the window is a frame named by its title" '^  frame "Merivoさんのカード探し支援システム"'
expect "the serial number field is named by its label" "^ +text \"組合せの通し番号\" .* text='0'"
expect "the interval field is named by its label" '^ +text "表示間隔（ミリ秒）" '
for caption in 次の組合せ '前\(1000毎\)' ランダム表示 開始 停止 終了; do
    expect "the button $caption is named by its caption" "^ +push button \"$caption\" "
done
expect "the order choice is a group named 表示順" '^ +panel "表示順" |^ +grouping "表示順" '
for face in く た ま の る うさぎ '？'; do
    expect "a card slot is a picture named $face" "^ +image \"$face\" "
done
expect "every text query on the serial number field is asked" \
    "^text queries on \"組合せの通し番号\" '0': 44 asked"
expect "every text query on the interval field is asked" \
    "^text queries on \"表示間隔（ミリ秒）\" '1000': 110 asked"
if grep -E '^ +[a-z ]+ "" |^ +\(missing child\)|^ +\(unreadable' "$tree"; then
    echo "accessibility_tree: an object above is unnamed or unreadable"
    failed=1
fi
expect "a step announces the sixth slot's new face" '-> "？" \(was "うさぎ"\)'
expect "a step announces the seventh slot's new face" '-> "うさぎ" \(was "？"\)'
if [[ -s $(work_dir)/program.log ]]; then
    echo "--- program output:"
    cat "$(work_dir)/program.log"
fi
exit "$failed"
