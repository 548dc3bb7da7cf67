#!/usr/bin/env bash
# at_windows_colours.sh SCHEME PROGRAM.exe [ARGUMENTS...]
#
# Runs a Windows test program under Wine with the system's colours as Windows keeps them, in
# HKCU\Control Panel\Colors, with the visual style on or off, and puts both back afterwards, on
# every way out, since all the tests share one Wine prefix. SCHEME is wine-default (the colours
# and style of a new Wine prefix) or high-contrast (black faces and fields, green text, yellow
# button text, no visual style). The program is told the face colour in MERIVO_EXPECTED_FACE,
# so that it sees that the scheme is the one in use.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
wine_run=$here/../tools/windows/wine-run.sh
scheme=$1
shift
colours_key='HKEY_CURRENT_USER\Control Panel\Colors'
theme_key='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
# What SetSysColors sets lasts as long as the Wine session, ahead of the registry: a test before
# this one may have changed the colours so.
session_key='HKEY_CURRENT_USER\Software\Wine\Temporary System Parameters\Control Panel\Colors'

case $scheme in
wine-default)
    theme_active=1
    face='245 245 245'
    colours=(Window '255 255 255' WindowText '0 0 0' ButtonText '0 0 0'
        ButtonShadow '166 166 166' ButtonHilight '255 255 255' ButtonLight '227 227 227'
        ButtonDkShadow '106 106 106')
    ;;
high-contrast)
    # Windows turns the visual style off for a high-contrast scheme; Wine's style would bring
    # its own colours back.
    theme_active=0
    face='0 0 0'
    colours=(Window '0 0 0' WindowText '0 255 0' ButtonText '255 255 0'
        ButtonShadow '128 128 128' ButtonHilight '255 255 255' ButtonLight '192 192 192'
        ButtonDkShadow '255 255 255' GrayText '0 160 0' Hilight '0 0 255'
        HilightText '255 255 255')
    ;;
*)
    echo "at_windows_colours: no scheme named $scheme" >&2
    exit 2
    ;;
esac

# Files as Wine names the host's, through its drive Z:.
for_wine() { printf 'Z:%s' "${1//\//\\}"; }
wine_reg() { bash "$wine_run" reg "$@" </dev/null >/dev/null 2>"$(work_dir)/reg.log"; }

# The settings as they are, to be put back; then the scheme, in one import.
saved_colours=$(work_dir)/colours.reg
saved_theme=$(work_dir)/theme.reg
wine_reg export "$colours_key" "$(for_wine "$saved_colours")" /y
wine_reg export "$theme_key" "$(for_wine "$saved_theme")" /y
restore() {
    wine_reg delete "$session_key" /f || true
    wine_reg import "$(for_wine "$saved_colours")"
    wine_reg import "$(for_wine "$saved_theme")"
}
on_exit restore

wine_reg delete "$session_key" /f || true
settings=$(work_dir)/scheme.reg
{
    printf 'REGEDIT4\r\n\r\n[%s]\r\n' "$colours_key"
    printf '"ButtonFace"="%s"\r\n' "$face"
    for ((i = 0; i < ${#colours[@]}; i += 2)); do
        printf '"%s"="%s"\r\n' "${colours[i]}" "${colours[i + 1]}"
    done
    printf '\r\n[%s]\r\n"ThemeActive"="%s"\r\n' "$theme_key" "$theme_active"
} >"$settings"
wine_reg import "$(for_wine "$settings")" || {
    cat "$(work_dir)/reg.log" >&2
    echo "at_windows_colours: the scheme could not be set" >&2
    exit 1
}

read -r red green blue <<<"$face"
MERIVO_EXPECTED_FACE=$(printf '#%02x%02x%02x' "$red" "$green" "$blue") bash "$wine_run" "$@"
