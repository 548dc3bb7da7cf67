#!/usr/bin/env bash
# windows_installer_in_use.sh SETUP.exe WINDOW_TEXTS.exe HOLD_FILE.exe [SCREENSHOT_DIR]
#
# The installer and the uninstaller over an install in use, under Wine in a new Wine prefix of
# its own set to Windows 10. The earlier install is SETUP.exe's own, in C:\Program Files\Merivo,
# marked so that anything rewritten shows: its files dated back and its entry under installed
# apps given another version. "Whole" below means that every file of it has its bytes and date,
# that the folder holds nothing else, and that the entry, the vendor's key and the Start-menu
# shortcuts are as they were.
#
#  - Merivo running from the install folder: silently (/S) the installer and the uninstaller
#    end with exit code 32 (ERROR_SHARING_VIOLATION), the install whole. Shown, in Japanese and
#    in English, each asks in a box to close Merivo, naming it and the folder, with Retry and
#    Cancel: Cancel ends with exit code 32, the install whole; once Merivo is closed, Retry
#    installs, or uninstalls.
#  - A file of the install held open by another program, as an editor or a virus scanner may
#    hold one: the installer cannot replace it and puts back what it moved, silently with exit
#    code 2 (NSIS's for an aborted install) and shown after its box naming the file, Cancel
#    chosen; the install is whole, also when an earlier installer was ended halfway through
#    replacing the files. Once the file is let go, the install succeeds.
#  - A file the installer cannot unpack (one an ended installer left, held open): silently
#    exit code 2, the install whole.
#  - An installer ended while it unpacks leaves the earlier install whole; the next one
#    installs and removes what it had unpacked.
#
# WINDOW_TEXTS.exe reads a box's texts, which the system draws itself; HOLD_FILE.exe holds a
# file open. With SCREENSHOT_DIR, each box is saved there. Runs in the DISPLAY it is given, else
# in a private Xvfb with a window manager; the Japanese runs need the ja_JP.UTF-8 locale (LOCPATH
# names where the suite builds it).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
# shellcheck source=support/installer_under_wine.sh
source "$here/support/installer_under_wine.sh"
setup=$(realpath "$1")
window_texts=$(realpath "$2")
hold_file=$(realpath "$3")
screenshots=${4:+$(realpath -m "$4")}

start_installer_session
wine_run winecfg -v win10 >/dev/null 2>&1
title='Merivoさんのカード探し支援システム'
running_exit=32
aborted_exit=2
cp "$setup" "$drive_c/setup.exe"
# Commands run through cmd, which passes their command lines on as written, spaces and all (one
# cmd for several of them also spares a start of Wine each): the uninstaller waits for its work
# only when told its folder (_?=).
windows_commands() {
    local file=$1
    shift
    printf '@%s\r\n' "$@" >"$drive_c/$file"
}
windows_commands uninstall.cmd '"C:\Program Files\Merivo\Uninstall.exe" /S _?=C:\Program Files\Merivo'
windows_commands registry.cmd "reg query \"$uninstall_key\" /s" "reg query \"$vendor_key\" /s"
windows_commands mark.cmd "reg add \"$uninstall_key\" /v DisplayVersion /d 0.9.0 /f" \
    "reg add \"$uninstall_key\" /v DisplayName /d \"Merivo 0.9.0\" /f"
[ -n "$screenshots" ] && mkdir -p "$screenshots"

run_silently() {
    exit_status=0
    wine_run cmd /c "$1" >/dev/null 2>&1 || exit_status=$?
}

# What must not change: the files with their bytes and dates, every entry of the folders, the
# registry keys.
install_state() {
    local folder
    for folder in "$program_files" "$start_menu"; do
        echo "== $folder"
        [ -d "$folder" ] || continue
        (cd "$folder" && find . -mindepth 1 -printf '%y %p\n' | LC_ALL=C sort &&
            find . -type f -printf '%T@ %p\n' | LC_ALL=C sort -k2 &&
            find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
    done
    # reg names the default value in the locale's language.
    LANG=C LC_ALL=C wine_run cmd /c 'C:\registry.cmd' 2>&1 | tr -d '\r'
}
earlier_state=
mark_install() {
    find "$program_files" "$start_menu" -type f -exec touch --date='2001-02-03 04:05:06' {} +
    wine_run cmd /c 'C:\mark.cmd' >/dev/null 2>&1
    earlier_state=$(install_state)
}
install_marked() {
    run_silently 'C:\setup.exe /S'
    [ "$exit_status" = 0 ] || fail "the install to start from ended with $exit_status"
    mark_install
}
whole() {
    local now
    now=$(install_state)
    [ "$now" = "$earlier_state" ] ||
        fail "$1: the earlier install changed: $(diff <(echo "$earlier_state") <(echo "$now") | head -20)"
}
replaced() {
    [ -f "$program_files/Merivo.exe" ] || fail "$1: no Merivo.exe"
    [ -f "$start_menu/Merivo.lnk" ] || fail "$1: no Start-menu shortcut"
    wine_run reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -q '0\.9\.0' &&
        fail "$1: the entry under installed apps still names the earlier version"
    [ -z "$(find "$program_files" "$start_menu" -type f -newermt 2001-02-03 ! -newermt 2001-02-04)" ] ||
        fail "$1: files of the earlier install are left: $(find "$program_files" -type f ! -newermt 2001-02-04 | head -3)"
    [ -z "$(find "$program_files" -maxdepth 1 -name '~setup-*')" ] ||
        fail "$1: the installer's work folders are left: $(ls "$program_files")"
}
removed() {
    for _ in $(seq 100); do
        key_exists "$vendor_key" || break
        sleep 0.2
    done
    [ ! -e "$program_files/Merivo.exe" ] || fail "$1: Merivo.exe is still there"
    [ ! -e "$start_menu" ] || fail "$1: the Start-menu folder is still there"
    ! key_exists "$uninstall_key" || fail "$1: the entry under installed apps is still there"
    ! key_exists "$vendor_key" || fail "$1: the vendor's key is still there"
}

merivo=
merivo_window=
start_merivo() {
    wine_run "$program_files/Merivo.exe" >/dev/null 2>&1 &
    merivo=$!
    remember_pid "$merivo"
    merivo_window=$(find_window --name "^$title\$" --while "$merivo" 60) ||
        fail "the installed Merivo's window did not map"
}
close_merivo() {
    request_close "$merivo_window"
    wait_for_exit "$merivo" 20
    [ -n "$exit_status" ] || fail "Merivo did not end after a close request"
}

# The installer's or the uninstaller's box, the one the system makes transient for its window.
box_window() {
    local window
    for window in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' || continue
        printf '%s' "$window"
        return 0
    done
    return 1
}
# KEY to the installer's or the uninstaller's box, else to its window (whose caption ends in a
# space from the second page on).
press() {
    local window
    window=$(box_window "$1") ||
        window=$(xdotool search --onlyvisible --name "^$1 ?\$" 2>/dev/null | tail -n1) || return 0
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || return 0
    sleep 0.2
    xdotool key "$2"
}
# Takes each page's default button (Return) until a box captioned CAPTION comes up, which must
# say TEXT; saves the screen then as NAME.png in SCREENSHOT_DIR. It waits up to two minutes, by
# the clock, since a busy machine of two cores unpacks the installer slowly; an installer PID
# that ends first fails it at once, with its exit code.
box_texts=
wait_for_box() {
    local caption=$1 text=$2 name=$3 pid=${4:-} deadline=$((SECONDS + 120))
    while ((SECONDS < deadline)); do
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            wait_for_exit "$pid" 1
            fail "$name: the installer ended with exit code ${exit_status:-unknown} before any box came up"
        fi
        if box_window "$caption" >/dev/null; then
            sleep 0.5
            box_texts=$(wine_run "$window_texts" "$caption" 2>/dev/null | tr -d '\r') || true
            grep -qF "$text" <<<"$box_texts" || fail "$name: a box that does not say '$text': $box_texts"
            [ -z "$screenshots" ] || import -window root "$screenshots/$name.png"
            return 0
        fi
        press "$caption" Return
        sleep 0.7
    done
    fail "$name: no box came up"
}
# KEY (the finish page's button, or Escape for the page of a failed install) until PID ends;
# sets exit_status.
finish() {
    for _ in $(seq 30); do
        wait_for_exit "$2" 1
        [ -n "$exit_status" ] && return 0
        press "$1" "$3"
    done
}
# Waits up to SECONDS until no window captioned CAPTION is left: the uninstaller runs on from a
# copy of itself, which is no child of this script.
wait_for_no_window() {
    for _ in $(seq $(($2 * 5))); do
        xdotool search --onlyvisible --name "^$1 ?\$" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    return 1
}
box_names() {
    grep -qF "$2" <<<"$box_texts" || fail "$1: the box does not say '$2': $box_texts"
}

# Locale, setup caption, uninstall caption, the box's text, its buttons.
languages=(
    "ja_JP.UTF-8|Merivo セットアップ|Merivo アンインストール|Merivo が実行中です (C:\\Program Files\\Merivo)|再試行|キャンセル"
    "C|Merivo Setup|Merivo Uninstall|Merivo is running from C:\\Program Files\\Merivo.|Retry|Cancel"
)

# Merivo running: silently.
install_marked
start_merivo
run_silently 'C:\setup.exe /S'
[ "$exit_status" = $running_exit ] || fail "setup.exe /S over a running Merivo ended with $exit_status, not $running_exit$(kill -0 $merivo 2>/dev/null || echo ' (Merivo had ended)')"
whole "setup.exe /S over a running Merivo"
check "setup.exe /S over a running Merivo: exit code $running_exit, the install whole"
run_silently 'C:\uninstall.cmd'
[ "$exit_status" = $running_exit ] || fail "Uninstall.exe /S over a running Merivo ended with $exit_status, not $running_exit"
whole "Uninstall.exe /S over a running Merivo"
check "Uninstall.exe /S over a running Merivo: exit code $running_exit, the install whole"

# Shown: in Japanese, Cancel; in English, Merivo closed, then Retry.
for language in "${languages[@]}"; do
    IFS='|' read -r locale setup_caption uninstall_caption running retry cancel <<<"$language"
    LANG=$locale LC_ALL=$locale wine_run 'C:\setup.exe' >/dev/null 2>&1 &
    installer=$!
    remember_pid "$installer"
    wait_for_box "$setup_caption" "$running" "install-running-$locale" "$installer"
    box_names "the installer, $locale" "$retry"
    box_names "the installer, $locale" "$cancel"
    if [ "$locale" != C ]; then
        press "$setup_caption" Escape
        wait_for_exit "$installer" 20
        [ "$exit_status" = $running_exit ] || fail "the installer, $locale: Cancel ended it with ${exit_status:-nothing, still running}"
        whole "the installer over a running Merivo, $locale, Cancel"
        check "$locale: the installer's box says '$running' with $retry and $cancel; Cancel: exit code $running_exit, the install whole"
    else
        close_merivo
        press "$setup_caption" Return
        finish "$setup_caption" "$installer" Return
        [ "$exit_status" = 0 ] || fail "the installer, $locale: Retry once Merivo was closed ended with ${exit_status:-nothing, still running}"
        replaced "the installer, $locale, Retry"
        check "$locale: the installer's box says '$running' with $retry and $cancel; Merivo closed, Retry installed"
    fi
done

mark_install
start_merivo
for language in "${languages[@]}"; do
    IFS='|' read -r locale setup_caption uninstall_caption running retry cancel <<<"$language"
    # The uninstaller runs on from a copy of itself and returns at once: its windows tell.
    LANG=$locale LC_ALL=$locale wine_run 'C:\Program Files\Merivo\Uninstall.exe' >/dev/null 2>&1
    wait_for_box "$uninstall_caption" "$running" "uninstall-running-$locale"
    box_names "the uninstaller, $locale" "$retry"
    box_names "the uninstaller, $locale" "$cancel"
    if [ "$locale" != C ]; then
        press "$uninstall_caption" Escape
        wait_for_no_window "$uninstall_caption" 20 || fail "the uninstaller, $locale: Cancel did not end it"
        whole "the uninstaller over a running Merivo, $locale, Cancel"
        check "$locale: the uninstaller's box says '$running' with $retry and $cancel; Cancel: the install whole"
    else
        close_merivo
        press "$uninstall_caption" Return
        for _ in $(seq 30); do
            wait_for_no_window "$uninstall_caption" 1 && break
            press "$uninstall_caption" Return
        done
        removed "the uninstaller, $locale, Retry"
        check "$locale: the uninstaller's box says '$running' with $retry and $cancel; Merivo closed, Retry uninstalled"
    fi
done

# A file held open by another program.
install_marked
hold() {
    wine_run "$hold_file" "$1" >"$(work_dir)/hold.txt" 2>&1 &
    holder=$!
    remember_pid "$holder"
    for _ in $(seq 100); do
        grep -q held "$(work_dir)/hold.txt" && return 0
        sleep 0.1
    done
    fail "hold_file did not take $1"
}
# The last file the installer moves aside, so that all the others are moved back.
held=$(cd "$program_files" && find . -type f -path './translations/*' | LC_ALL=C sort | tail -n1)
held=${held#./}
held_windows="C:\\Program Files\\Merivo\\${held//\//\\}"
hold "$held_windows"
run_silently 'C:\setup.exe /S'
[ "$exit_status" = $aborted_exit ] || fail "setup.exe /S with $held held open ended with $exit_status, not $aborted_exit"
whole "setup.exe /S with $held held open"
check "setup.exe /S with $held held open: exit code $aborted_exit, the install whole"

# As an installer ended halfway through replacing leaves it: some files moved aside.
mkdir "$program_files/~setup-earlier"
mv "$program_files/Merivo.exe" "$program_files/Uninstall.exe" "$program_files/~setup-earlier/"
run_silently 'C:\setup.exe /S'
[ "$exit_status" = $aborted_exit ] || fail "setup.exe /S after an installer ended halfway ended with $exit_status"
whole "setup.exe /S after an installer ended halfway, with $held held open"
check "setup.exe /S after an installer ended halfway: the files it had moved aside put back, the install whole"

LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine_run 'C:\setup.exe' >/dev/null 2>&1 &
installer=$!
remember_pid "$installer"
wait_for_box 'Merivo セットアップ' "$held_windows を置き換えられませんでした" install-file-in-use "$installer"
press 'Merivo セットアップ' Escape
finish 'Merivo セットアップ' "$installer" Escape
[ "$exit_status" = $aborted_exit ] || fail "the installer with $held held open: Cancel ended it with ${exit_status:-nothing, still running}"
whole "the installer with $held held open, Cancel"
check "ja_JP.UTF-8: the installer's box names $held; Cancel: exit code $aborted_exit, the install whole"

_end_process_tree "$holder"
run_silently 'C:\setup.exe /S'
[ "$exit_status" = 0 ] || fail "setup.exe /S once $held was let go ended with $exit_status"
replaced "setup.exe /S once $held was let go"
check "$held let go: setup.exe /S installed"

# The earlier install whole beside what an installer unpacked and left.
whole_beside_unpacked() {
    local now
    mv "$program_files/~setup-new" "$(work_dir)/unpacked"
    now=$(install_state)
    mv "$(work_dir)/unpacked" "$program_files/~setup-new"
    [ "$now" = "$earlier_state" ] ||
        fail "$1: the earlier install changed: $(diff <(echo "$earlier_state") <(echo "$now") | head -20)"
}

# A file the installer cannot unpack: NSIS's own box (Retry and Cancel, since no file may be
# skipped), Cancel when silent. The unpacked LICENSE of an installer that was ended, held open.
mark_install
mkdir "$program_files/~setup-new"
echo unpacked >"$program_files/~setup-new/LICENSE"
hold 'C:\Program Files\Merivo\~setup-new\LICENSE'
run_silently 'C:\setup.exe /S'
[ "$exit_status" = $aborted_exit ] || fail "setup.exe /S that cannot unpack LICENSE ended with $exit_status, not $aborted_exit"
whole_beside_unpacked "setup.exe /S that cannot unpack LICENSE"
check "setup.exe /S that cannot unpack LICENSE: exit code $aborted_exit, the install whole"
_end_process_tree "$holder"

# An installer ended while it unpacks.
wine_run 'C:\setup.exe' /S >/dev/null 2>&1 &
installer=$!
for _ in $(seq 500); do
    [ -f "$program_files/~setup-new/Merivo.exe" ] && break
    sleep 0.02
done
[ -f "$program_files/~setup-new/Merivo.exe" ] || fail "the installer did not unpack into ~setup-new"
# shellcheck disable=SC2046
kill -KILL $(_process_tree "$installer")
wait "$installer" 2>/dev/null || true
whole_beside_unpacked "an installer ended while unpacking"
check "an installer ended while unpacking: the earlier install whole beside what it unpacked"
run_silently 'C:\setup.exe /S'
[ "$exit_status" = 0 ] || fail "setup.exe /S after one was ended ended with $exit_status"
replaced "setup.exe /S after one was ended"
check "the next setup.exe /S installed and removed what the ended one had unpacked"
