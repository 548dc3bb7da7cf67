#!/usr/bin/env bash
# windows_installer_at_once.sh SETUP.exe WINDOW_TEXTS.exe
#
# Two of the installer and the uninstaller at once, under Wine in a new Wine prefix of its own set
# to Windows 10, all into C:\Program Files\Merivo: one of them does its work and the other ends
# at once with exit code 1618 (ERROR_INSTALL_ALREADY_RUNNING) and changes nothing, so that what is
# left is always one whole install, the earlier one or the new one, and never a half of either.
# "Whole" is every file of a lone install with its bytes, nothing else in the folder, the entry
# under installed apps and the Start-menu shortcut; an earlier install is marked (its files
# dated back, its entry given another version) so that what of it is left shows.
#
#  - two silent installers (/S) started together, and 0.5 s apart, with nothing installed and
#    over an earlier install;
#  - a shown installer on its first page, then a second shown one, in Japanese, which says in a
#    box that another is running and ends with 1618 once it is answered, and a silent one, which
#    ends with 1618 at once; the first one then installs;
#  - the silent uninstaller and a silent installer started together: either the install is
#    removed and the installer refused, or the uninstaller is refused and the install replaced
#    (or, where the one has ended before the other starts, both succeed).
#
# WINDOW_TEXTS.exe reads a box's texts. Runs in the DISPLAY it is given, else in a private Xvfb
# with a window manager; the Japanese run needs the ja_JP.UTF-8 locale (LOCPATH names where the
# suite builds it).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
# shellcheck source=support/installer_under_wine.sh
source "$here/support/installer_under_wine.sh"
setup=$(realpath "$1")
window_texts=$(realpath "$2")

start_installer_session
wine_run winecfg -v win10 >/dev/null 2>&1
cp "$setup" "$drive_c/setup.exe"
# Wine passes on the low byte of a Windows exit code: 1618 arrives as 82.
another_exit=$((1618 % 256))
printf '@%s\r\n' '"C:\Program Files\Merivo\Uninstall.exe" /S _?=C:\Program Files\Merivo' \
    >"$drive_c/uninstall.cmd"
printf '@%s\r\n' "reg add \"$uninstall_key\" /v DisplayVersion /d 0.9.0 /f" >"$drive_c/mark.cmd"

# start_silently NAME COMMAND: the command through cmd in the background, its exit code to
# come in the file NAME.
start_silently() {
    (
        status=0
        wine_run cmd /c "$2" >/dev/null 2>&1 || status=$?
        date +%s.%N >"$(work_dir)/$1.ended"
        echo "$status" >"$(work_dir)/$1"
    ) &
    remember_pid $!
}
# exit_code NAME: waits up to two minutes for the exit code of start_silently NAME.
exit_code() {
    for _ in $(seq 600); do
        [ -s "$(work_dir)/$1" ] && break
        sleep 0.2
    done
    cat "$(work_dir)/$1" 2>/dev/null || fail "$1 did not end"
    rm -f "$(work_dir)/$1"
}

# The install folder's files with their bytes, and whether the entry and the shortcut are there.
contents() {
    [ -d "$program_files" ] && (cd "$program_files" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
    [ -f "$start_menu/Merivo.lnk" ] && echo "shortcut"
    key_exists "$uninstall_key" && echo "entry"
    return 0
}
# The same with the files' dates and the entry's version, to tell the earlier install.
state() {
    contents
    [ -d "$program_files" ] && (cd "$program_files" && find . -type f -printf '%T@ %p\n' | LC_ALL=C sort -k2)
    wine_run reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r' |
        awk '$1 == "DisplayVersion" { print "version", $3 }'
    return 0
}
install_alone() {
    start_silently alone 'C:\setup.exe /S'
    [ "$(exit_code alone)" = 0 ] || fail "a lone setup.exe /S failed"
}
# What an uninstall leaves: nothing but Uninstall.exe itself, which it cannot remove when run so
# that it can be waited for (_?=).
left_by_uninstall() { contents | grep -v ' \./Uninstall\.exe$' || true; }
uninstall_alone() {
    start_silently alone 'C:\uninstall.cmd'
    [ "$(exit_code alone)" = 0 ] || fail "a lone Uninstall.exe /S failed"
    [ -z "$(left_by_uninstall)" ] || fail "a lone uninstall left: $(left_by_uninstall | head -3)"
    rm -f "$program_files/Uninstall.exe"
    rmdir "$program_files"
}
earlier=
mark_install() {
    find "$program_files" "$start_menu" -type f -exec touch --date='2001-02-03 04:05:06' {} +
    wine_run cmd /c 'C:\mark.cmd' >/dev/null 2>&1
    earlier=$(state)
}

# What a lone install leaves.
install_alone
whole_install=$(contents)
grep -q '\./Merivo\.exe$' <<<"$whole_install" || fail "a lone install has no Merivo.exe"
uninstall_alone

# is_whole WHAT [EARLIER]: one whole install is there, the new one (its files not dated back,
# its entry not the earlier version's) or, with EARLIER, also the earlier one as it was.
is_whole() {
    local now
    now=$(state)
    [ -n "${2:-}" ] && [ "$now" = "$earlier" ] && return 0
    [ "$(contents)" = "$whole_install" ] ||
        fail "$1: not one whole install: $(diff <(echo "$whole_install") <(contents) | head -10)"
    [ -z "$(find "$program_files" -type f ! -newermt 2001-02-04)" ] ||
        fail "$1: the new install holds files of the earlier one"
    ! grep -qx 'version 0\.9\.0' <<<"$now" || fail "$1: the entry names the earlier version"
}

# ended_after NAME START: how long after START (seconds since the epoch) start_silently NAME ended.
ended_after() { awk -v end="$(cat "$(work_dir)/$1.ended")" -v start="$2" 'BEGIN { printf "%.1f", end - start }'; }
# two_installers WHAT DELAY [EARLIER]: two setup.exe /S, the second DELAY seconds after the first.
two_installers() {
    local first second start
    start=$(date +%s.%N)
    start_silently first 'C:\setup.exe /S'
    sleep "$2"
    start_silently second 'C:\setup.exe /S'
    first=$(exit_code first) second=$(exit_code second)
    [ "$(printf '%s\n' "$first" "$second" | sort -n | paste -sd ' ')" = "0 $another_exit" ] ||
        fail "$1: the two installers ended with $first (after $(ended_after first "$start") s) and $second (after $(ended_after second "$start") s), not 0 and 1618 ($another_exit under Wine); the install folder holds: $(ls -A "$program_files" 2>/dev/null | paste -sd ' ')"
    is_whole "$1" "${3:-}"
    check "$1: one installed (exit code 0), the other ended with 1618; one whole install"
}

for delay in 0 0.5; do
    two_installers "two setup.exe /S ${delay} s apart, nothing installed" $delay
    mark_install
    two_installers "two setup.exe /S ${delay} s apart over an earlier install" $delay earlier
    uninstall_alone
done

# A shown installer on its first page, which holds its place however long the user takes: a
# second shown one, in Japanese, says in a box that another is running and ends with 1618 once
# it is answered; a silent one ends with 1618 at once; neither changes anything, and the first
# then goes on and installs.
LANG=C LC_ALL=C wine_run 'C:\setup.exe' >/dev/null 2>&1 &
shown=$!
remember_pid "$shown"
find_window --name '^Merivo Setup ?$' --while "$shown" 60 >/dev/null || fail "the shown installer showed no page"
caption='Merivo セットアップ'
message='Merivo の別のセットアップまたはアンインストールが実行中です。'
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine_run 'C:\setup.exe' >/dev/null 2>&1 &
second=$!
remember_pid "$second"
box=$(find_window --name "^$caption\$" --while "$second" 60) || fail "the second shown installer put up no box"
sleep 0.5
texts=$(wine_run "$window_texts" "$caption" 2>/dev/null | tr -d '\r') || true
grep -qF "$message" <<<"$texts" || fail "the second shown installer's box does not say '$message': $texts"
xdotool windowactivate --sync "$box" >/dev/null 2>&1
sleep 0.2
xdotool key Return
wait_for_exit "$second" 20
[ "$exit_status" = $another_exit ] ||
    fail "the second shown installer, its box answered, ended with ${exit_status:-nothing, still running}, not 1618"
check "a shown installer, then a second one in Japanese: its box says '$message'; answered, exit code 1618"
start_silently silent 'C:\setup.exe /S'
[ "$(exit_code silent)" = $another_exit ] || fail "setup.exe /S beside a shown installer did not end with 1618"
[ -z "$(contents)" ] || fail "the installers beside a shown one installed: $(contents | head -3)"
check "a shown installer, then setup.exe /S: exit code 1618, nothing changed"
for _ in $(seq 30); do
    wait_for_exit "$shown" 1
    [ -n "$exit_status" ] && break
    page=$(xdotool search --onlyvisible --name '^Merivo Setup ?$' 2>/dev/null | tail -n1) || continue
    xdotool windowactivate --sync "$page" >/dev/null 2>&1 && xdotool key Return
done
[ "$exit_status" = 0 ] || fail "the shown installer beside the refused ones ended with ${exit_status:-nothing, still running}"
is_whole "a shown installer beside the refused ones"
check "the shown installer then went on and installed: one whole install"

# The uninstaller and an installer together.
mark_install
start_silently uninstaller 'C:\uninstall.cmd'
start_silently installer 'C:\setup.exe /S'
uninstaller=$(exit_code uninstaller) installer=$(exit_code installer)
if [ "$uninstaller" = 0 ] && [ "$installer" = 0 ]; then
    # The one ended before the other began: then the install is the installer's.
    is_whole "the uninstaller, then the installer"
    check "Uninstall.exe /S and setup.exe /S together: the one ended before the other began; one whole install"
elif [ "$uninstaller" = 0 ] && [ "$installer" = $another_exit ]; then
    [ -z "$(left_by_uninstall)" ] || fail "the uninstaller won, but left: $(left_by_uninstall | head -3)"
    check "Uninstall.exe /S and setup.exe /S together: the uninstaller removed the install, the installer ended with 1618"
elif [ "$installer" = 0 ] && [ "$uninstaller" = $another_exit ]; then
    is_whole "the installer beside the uninstaller"
    check "Uninstall.exe /S and setup.exe /S together: the installer replaced the install, the uninstaller ended with 1618"
else
    fail "Uninstall.exe /S and setup.exe /S together ended with $uninstaller and $installer, not 0 and 1618 ($another_exit) in either order"
fi
