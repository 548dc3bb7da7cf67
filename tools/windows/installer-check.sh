#!/usr/bin/env bash
# installer-check.sh SETUP.exe [OUTPUT_DIR]
#
# Tries the Windows installer as a user would, under Wine in a new, private Wine prefix set to
# Windows 10 and a private Xvfb with a window manager: a silent install (/S) into Program Files
# with its Start-menu shortcut and its entry under installed apps; the installed program's
# window (a screenshot into OUTPUT_DIR), a second install while it runs refused with exit code
# 32 and its files left as they were, steps by clicks, the automatic display started and
# stopped, a typed letter refused, the conversion error box for 2147483648, a close with exit
# code 0; then the silent uninstall, after which the program folder, the Start-menu folder and
# the registry keys the installer wrote are gone. Prints what it checks as it goes and exits
# non-zero at the first thing that is wrong. tests/windows_installer.sh, in the test suite, tries
# the older Windows it refuses and installs into folders of other places;
# tests/windows_installer_in_use.sh installs and uninstalls over an install in use.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../desktop.sh
source "$here/../desktop.sh"
setup=$(realpath "$1")
out=$(realpath -m "${2:-build/windows/installer-check}")
mkdir -p "$out"
title='Merivoさんのカード探し支援システム'

fail() {
    echo "installer-check: $1" >&2
    exit 1
}
check() { echo "ok: $1"; }

start_virtual_display 1024x768
start_window_manager
start_wine_session "$(work_dir)/wine"
wine_run() { bash "$here/wine-run.sh" "$@"; }
# Wine 8 makes new prefixes as Windows 7, which the installer refuses.
wine_run winecfg -v win10 </dev/null >/dev/null 2>&1
program_files="$WINEPREFIX/drive_c/Program Files/Merivo"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Merivo/Merivo.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Merivo'
vendor_key='HKLM\Software\Merivo developers'

wine_run "$setup" /S </dev/null >"$(work_dir)/setup.log" 2>&1 || fail "the installer failed"
[ -f "$program_files/Merivo.exe" ] || fail "no Merivo.exe in Program Files"
check "installed into C:\\Program Files\\Merivo: $(cd "$program_files" && find . -type f | wc -l) files"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
check "Start-menu shortcut: ${shortcut#"$WINEPREFIX/drive_c/"}"
wine_run reg query "$uninstall_key" </dev/null 2>/dev/null | tr -d '\r' >"$(work_dir)/uninstall.txt" ||
    fail "no entry under installed apps"
grep -E 'DisplayName|DisplayVersion|Publisher|DisplayIcon' "$(work_dir)/uninstall.txt" | sed 's/^/    /'
check "entry under installed apps"

# The installed program, driven through the window as a person would.
wine_run "$program_files/Merivo.exe" </dev/null >"$(work_dir)/program.log" 2>&1 &
program=$!
remember_pid "$program"
window=$(find_window --name "^$title\$" --while "$program" 60) || {
    (($? == 2)) && fail "the program ended before its window mapped"
    fail "the installed program's window did not map"
}
# Keys go to the focused window through the X test extension, as a keyboard's would.
xdotool windowactivate --sync "$window"
sleep 1
check "the installed program's window mapped"

# An install over the running program changes nothing and says why.
installed_files() { (cd "$program_files" && find . -type f -printf '%T@ %s %p\n' | sort -k3); }
before=$(installed_files)
status=0
wine_run "$setup" /S </dev/null >/dev/null 2>&1 || status=$?
[ "$status" = 32 ] || fail "an install over the running program ended with $status, not 32 (ERROR_SHARING_VIOLATION)"
[ "$(installed_files)" = "$before" ] || fail "an install over the running program changed its files"
check "an install over the running program: exit code 32, its files as they were"

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
# shellcheck disable=SC2046
click_on() { click $(control_centre "$1"); }
# Selects the whole text of the field at (X, Y) with keys that type no character: the interval
# field refuses every typed character but digits, Ctrl+A and Ctrl+C among them.
select_field() { click "$1" "$2"; xdotool key Home shift+End; }
# The text of the field at (X, Y), through the clipboard (Ctrl+Insert copies).
field_text() {
    local text=
    printf '' | xclip -selection clipboard >/dev/null 2>&1
    select_field "$1" "$2"
    xdotool key ctrl+Insert
    for _ in $(seq 20); do
        text=$(xclip -o -selection clipboard 2>/dev/null) || true
        [ -n "$text" ] && break
        sleep 0.1
    done
    [ -n "$text" ] || fail "could not read the field at $1,$2 through the clipboard"
    printf '%s' "$text"
}
# shellcheck disable=SC2046
serial() { field_text $(control_centre Edit1); }
read -ra interval_field <<<"$(control_centre Edit2)"
screenshot() { import -window root "$out/$1.png"; }

screenshot window
click_on Button3
[ "$(serial)" = 1 ] || fail "次の組合せ did not step to 1"
click_on Button10
[ "$(serial)" = 1001 ] || fail "次(1000毎) did not step to 1001"
click_on Button2
[ "$(serial)" = 1000 ] || fail "前の組合せ did not step back to 1000"
check "steps by clicks: 1, 1001, 1000"
screenshot after-steps

click_on Button4
sleep 2
click_on Button5
sleep 1
stopped=$(serial)
sleep 1.5
[ "$stopped" != 1000 ] || fail "開始 did not start the automatic display"
[ "$(serial)" = "$stopped" ] || fail "停止 did not stop the automatic display"
check "automatic display ran 2 s (to $stopped) and stopped (still $stopped 1.5 s later)"

before=$(field_text "${interval_field[@]}")
click "${interval_field[@]}"
xdotool key End a
after=$(field_text "${interval_field[@]}")
[ "$after" = "$before" ] || fail "the interval field took a letter: '$before' became '$after'"
check "the interval field refused a typed letter (still '$after')"

# The interval is converted as it is typed: the tenth digit makes it too big for an integer.
select_field "${interval_field[@]}"
xdotool type --delay 100 2147483648
find_window --name '^Merivo$' 5 >/dev/null || fail "no error box for 2147483648"
sleep 0.5
screenshot error-box
check "an error box for 2147483648 (screenshot error-box.png)"
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Merivo$' >/dev/null 2>&1 || break
    sleep 0.1
done
! xdotool search --onlyvisible --name '^Merivo$' >/dev/null 2>&1 || fail "Return did not close the error box"
[ "$(field_text "${interval_field[@]}")" = 2147483648 ] || fail "the interval field lost its text"
check "Return closed the box; the field still reads 2147483648"

request_close "$window"
wait_for_exit "$program" 10
[ "$exit_status" = 0 ] || fail "the program did not end with exit code 0 after a close request (${exit_status:-still running})"
check "closed with exit code 0"

wine_run "$program_files/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed"
# The uninstaller copies itself away and returns at once; the removal goes on after.
for _ in $(seq 100); do
    [ -e "$program_files" ] || [ -e "$shortcut" ] || break
    sleep 0.2
done
[ ! -e "$program_files" ] || fail "the program folder is still there: $(find "$program_files" | head -5)"
[ ! -e "$(dirname "$shortcut")" ] || fail "the Start-menu folder is still there: $(ls "$(dirname "$shortcut")")"
for key in "$uninstall_key" "$vendor_key"; do
    ! wine_run reg query "$key" </dev/null >/dev/null 2>&1 || fail "the registry key $key is still there"
done
check "uninstalled: program folder, Start-menu folder and registry keys removed"
