#!/usr/bin/env bash
# windows_installer.sh SETUP.exe
#
# The installer under Wine, in a new Wine prefix of its own. Set to Windows 7 and to 8.1, it
# installs nothing: silently (/S) it ends with exit code 1150, ERROR_OLD_WIN_VERSION; shown, in
# Japanese and in English, its box comes up captioned as the installer and it ends the same way
# once the box is answered. Set to Windows 10, each install below is followed by the silent
# uninstall, which removes what the install made and nothing else: the folders it made above the
# install folder, but not one that was there before nor one that something else has been put in,
# also after a second install over the first; an install into another folder than the earlier
# one's removes that one, with the folders it made, and one into the same folder by another name
# (its short name) keeps it. The checksum file beside SETUP.exe must match
# it.
# Runs in the DISPLAY it is given, else in a private Xvfb with a window manager; the Japanese
# runs need the ja_JP.UTF-8 locale (LOCPATH names where the suite builds it).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
# shellcheck source=support/installer_under_wine.sh
source "$here/support/installer_under_wine.sh"
setup=$(realpath "$1")

(cd "$(dirname "$setup")" && sha256sum --check --quiet "$(basename "$setup").sha256") ||
    fail "$(basename "$setup").sha256 does not match the installer"
check "$(basename "$setup").sha256 matches"

start_installer_session
# The installer is run from C:\, so that its command line holds no folder of the build's, and
# through cmd, which passes the command line on as it is written: /D= takes the rest of it,
# spaces and all, and may not be quoted.
cp "$setup" "$drive_c/setup.exe"
setup_exit=
run_setup() {
    setup_exit=0
    wine_run cmd /c "C:\\setup.exe $*" >/dev/null 2>&1 || setup_exit=$?
}
# windows_version VERSION: Wine set to that Windows (win7, win81, win10), checked by the build
# number Windows programs are told: below 10 version 1809's 17763 for the ones the installer
# refuses, at least that for Windows 10.
windows_version() {
    local build
    wine_run winecfg -v "$1" >/dev/null 2>&1
    build=$(wine_run reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuildNumber 2>/dev/null |
        tr -d '\r' | awk '$1 == "CurrentBuildNumber" { print $3 }')
    [[ $build =~ ^[0-9]+$ ]] || fail "Wine set to $1 tells no build number"
    if [ "$1" = win10 ]; then ((build >= 17763)); else ((build < 17763)); fi ||
        fail "Wine did not take the version $1: it tells build $build"
}
nothing_installed() {
    [ ! -e "$program_files" ] || fail "$1: Program Files\\Merivo is there"
    ! key_exists "$uninstall_key" || fail "$1: the entry under installed apps is there"
    ! key_exists "$vendor_key" || fail "$1: the registry key $vendor_key is there"
}
# Wine passes on the low byte of a Windows exit code: 1150 arrives as 126.
refused_exit=$((1150 % 256))

for version in win7 win81; do
    windows_version $version
    run_setup /S
    [ "$setup_exit" = $refused_exit ] || fail "$version: /S ended with $setup_exit, not 1150 ($refused_exit under Wine)"
    nothing_installed "$version, /S"
    check "$version: /S refused with exit code 1150, nothing installed"

    for language in ja_JP.UTF-8:'Merivo セットアップ' C:'Merivo Setup'; do
        locale=${language%%:*} caption=${language#*:}
        LANG=$locale LC_ALL=$locale wine_run "C:\\setup.exe" >/dev/null 2>&1 &
        installer=$!
        remember_pid "$installer"
        box=$(find_window --name "^$caption\$" --while "$installer" 30) ||
            fail "$version, $locale: no box captioned $caption"
        xdotool windowactivate --sync "$box"
        sleep 0.5
        xdotool key Return
        wait_for_exit "$installer" 20
        [ "$exit_status" = $refused_exit ] ||
            fail "$version, $locale: the installer ended with ${exit_status:-nothing, still running}, not 1150 ($refused_exit under Wine)"
        nothing_installed "$version, $locale"
        check "$version, $locale: the box '$caption' came up; answered, the installer ended with 1150, nothing installed"
    done
done

windows_version win10
# install FOLDER (in Windows' spelling): a silent install there, which must succeed.
install() {
    run_setup /S "/D=$1"
    [ "$setup_exit" = 0 ] || fail "win10: /S /D=$1 ended with $setup_exit"
    [ -f "$(unix_path "$1")/Merivo.exe" ] || fail "win10: no Merivo.exe in $1"
}
# The uninstaller copies itself away and returns at once; the vendor's key is the last thing it
# removes.
uninstall() {
    wine_run "$1\\Uninstall.exe" /S >/dev/null 2>&1 || fail "win10: the uninstaller in $1 failed"
    for _ in $(seq 100); do
        key_exists "$vendor_key" || break
        sleep 0.2
    done
    nothing_installed "win10, uninstalled from $1"
}
unix_path() { local path=${1#C:\\}; printf '%s/%s' "$drive_c" "${path//\\//}"; }

install 'C:\アプリ テスト\Merivo'
uninstall 'C:\アプリ テスト\Merivo'
[ ! -e "$drive_c/アプリ テスト" ] || fail "the uninstall left C:\\アプリ テスト, which the install made: $(ls -A "$drive_c/アプリ テスト")"
check "win10: installed into C:\\アプリ テスト\\Merivo, which it made both of; the uninstall removed both"

install 'C:\アプリ テスト\Merivo'
install 'C:\アプリ テスト\Merivo'
uninstall 'C:\アプリ テスト\Merivo'
[ ! -e "$drive_c/アプリ テスト" ] || fail "after a second install over the first, the uninstall left C:\\アプリ テスト"
check "win10: installed twice into C:\\アプリ テスト\\Merivo; the uninstall removed both folders"

mkdir "$drive_c/既存のフォルダー"
install 'C:\既存のフォルダー\Merivo'
uninstall 'C:\既存のフォルダー\Merivo'
[ ! -e "$drive_c/既存のフォルダー/Merivo" ] || fail "the uninstall left C:\\既存のフォルダー\\Merivo"
[ -d "$drive_c/既存のフォルダー" ] || fail "the uninstall removed C:\\既存のフォルダー, which was there before"
check "win10: installed into C:\\既存のフォルダー\\Merivo; the uninstall removed Merivo and left the folder that was there before"
rmdir "$drive_c/既存のフォルダー"

install 'C:\アプリ テスト\ツール\Merivo'
echo memo >"$drive_c/アプリ テスト/メモ.txt"
uninstall 'C:\アプリ テスト\ツール\Merivo'
[ ! -e "$drive_c/アプリ テスト/ツール" ] || fail "the uninstall left C:\\アプリ テスト\\ツール, which the install made and is empty"
[ -f "$drive_c/アプリ テスト/メモ.txt" ] || fail "the uninstall removed C:\\アプリ テスト, which holds a file of the user's"
check "win10: installed into C:\\アプリ テスト\\ツール\\Merivo; the uninstall removed Merivo and ツール and left C:\\アプリ テスト, which a file was put in"

# Into another folder than the earlier install's, which goes (/S takes the offer to remove it)
# once the new one is in place, with the folders it made.
install 'C:\以前のフォルダー\Merivo'
install 'C:\ツール\Merivo'
[ ! -e "$drive_c/以前のフォルダー" ] || fail "the install into C:\\ツール\\Merivo left the earlier one's folders: $(find "$drive_c/以前のフォルダー" | head -5)"
# reg writes in the Japanese code page (932) when its output goes to a pipe.
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine_run reg query "$uninstall_key" /v UninstallString 2>/dev/null |
    iconv -f CP932 -t UTF-8 | grep -qF '"C:\ツール\Merivo\Uninstall.exe"' ||
    fail "the entry under installed apps does not name the uninstaller in C:\\ツール\\Merivo"
uninstall 'C:\ツール\Merivo'
[ ! -e "$drive_c/ツール" ] || fail "the uninstall left C:\\ツール, which the install made"
check "win10: installed into C:\\ツール\\Merivo over an install in C:\\以前のフォルダー\\Merivo, which went with its folders; one entry, removed with the rest"

# The earlier install's folder spelt otherwise, by its short name, is the same folder: the earlier
# install is replaced there, and not removed after it with the new one.
short_name() {
    printf '@echo off\r\nfor %%%%I in ("%s") do echo %%%%~sI\r\n' "$1" >"$drive_c/short-name.cmd"
    wine_run cmd /c 'C:\short-name.cmd' 2>/dev/null | tr -d '\r'
}
install 'C:\Long Folder Name\Merivo'
short=$(short_name 'C:\Long Folder Name\Merivo')
[[ $short == C:\\*\\Merivo && $short != 'C:\Long Folder Name\Merivo' ]] ||
    fail "Wine gives C:\\Long Folder Name no short name: '$short'"
run_setup /S "/D=$short"
[ "$setup_exit" = 0 ] || fail "win10: /S /D=$short ended with $setup_exit"
[ -f "$drive_c/Long Folder Name/Merivo/Merivo.exe" ] ||
    fail "win10: /D=$short, the earlier install's folder by its short name, removed the install"
uninstall 'C:\Long Folder Name\Merivo'
check "win10: installed into C:\\Long Folder Name\\Merivo and again into it as $short; the files stayed, and the uninstall removed them"
