#!/usr/bin/env bash
# uia_tree.sh PROGRAM.exe UIA_TREE.exe
#
# What a screen reader on Windows gets of the window through UI Automation, under Wine: the
# tree of the window's control view as the system's UI Automation client reads it
# (tests/support/uia_tree_windows.cpp), printed whole. It must hold what the AT-SPI tree holds
# (tests/accessibility_tree.sh): the window named by its title, the two fields by their labels,
# the buttons by their captions, the two groups and the order choice's items by theirs, the
# seven card slots as pictures named after their faces; and nothing unnamed, the bevels
# among it. Exits 77, which CTest reports as skipped, where Wine serves no UI Automation client
# that can read it. Runs in the DISPLAY it is given, else in a private Xvfb with a window manager.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
program=$1
client=$2
title='Merivoさんのカード探し支援システム'

if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display 1024x768
    start_window_manager
    start_wine_session
fi
bash "$here/../tools/windows/wine-run.sh" "$program" >"$(work_dir)/program.log" 2>&1 &
remember_pid $!

tree=$(work_dir)/tree.txt
status=0
bash "$here/../tools/windows/wine-run.sh" "$client" "$title" 60 >"$tree" || status=$?
cat "$tree"
if ((status == 77)); then
    echo "skipped: Wine serves no UI Automation client"
    exit 77
fi
((status == 0)) || { echo "uia_tree: the tree could not be read (exit code $status)"; exit 1; }

failed=0
expect() {
    grep -qE -- "$2" "$tree" || { echo "uia_tree: $1 (no line matching: $2)"; failed=1; }
}
expect "the window is named by its title" "^window \"$title\""
expect "the serial number field is named by its label" '^ +edit "組合せの通し番号"'
expect "the interval field is named by its label" '^ +edit "表示間隔（ミリ秒）"'
for caption in 次の組合せ '次\(10毎\)' '次\(100毎\)' '次\(1000毎\)' 前の組合せ '前\(10毎\)' \
    '前\(100毎\)' '前\(1000毎\)' ランダム表示 開始 停止 終了; do
    expect "the button $caption is named by its caption" "^ +button \"$caption\""
done
expect "the automatic display is a group named 自動連続表示" '^ +group "自動連続表示"'
expect "the order choice is a group named 表示順" '^ +group "表示順"'
for item in 通し番号の増加する方向 通し番号の減少する方向 ランダム; do
    expect "the order item $item is a radio button" "^ +radio button \"$item\""
done
for face in く た ま の る うさぎ '？'; do
    expect "a card slot is a picture named $face" "^ +image \"$face\""
done
for label in 組合せの通し番号 '\(0～5039\)' 表示間隔（ミリ秒） '\(大きくすると動作が遅くなるので注意！\)'; do
    expect "the label $label is a text" "^ +text \"$label\""
done
if grep -E '^ *[a-z ]+ ""' "$tree"; then
    echo "uia_tree: an element above is unnamed"
    failed=1
fi
exit "$failed"
