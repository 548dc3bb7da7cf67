#!/usr/bin/env bash
# at_windows_colours.sh SCHEME PROGRAM.exe [ARGUMENTS...]
#
# Runs a Windows test program under Wine with the system's colours as Windows keeps them, in
# HKCU\Control Panel\Colors, with the visual style on or off, and puts both back afterwards, on
# every way out, since all the tests share one Wine prefix. SCHEME is wine-default (the colours
# and style of a new Wine prefix) or high-contrast (black faces and fields, green text, yellow
# button text, no visual style). The program is told
# the face colour in MERIVO_EXPECTED_FACE, so that it sees that the scheme is the one in use.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tools/desktop.sh
source "$here/../tools/desktop.sh"
wine_run=$here/../tools/windows/wine-run.sh
scheme=$1
shift
key='HKCU\Control Panel\Colors'
theme_key='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
session_key='HKCU\Software\Wine\Temporary System Parameters\Control Panel\Colors'

case $scheme in
wine-default)
    theme_active=1
    colours=(ButtonFace '245 245 245' Window '255 255 255' WindowText '0 0 0'
        ButtonText '0 0 0' ButtonShadow '166 166 166' ButtonHilight '255 255 255'
        ButtonLight '227 227 227' ButtonDkShadow '106 106 106')
    ;;
high-contrast)
    # Windows turns the visual style off for a high-contrast scheme; Wine's style would bring
    # its own colours back.
    theme_active=0
    colours=(ButtonFace '0 0 0' Window '0 0 0' WindowText '0 255 0'
        ButtonText '255 255 0' ButtonShadow '128 128 128' ButtonHilight '255 255 255'
        ButtonLight '192 192 192' ButtonDkShadow '255 255 255' GrayText '0 160 0'
        Hilight '0 0 255' HilightText '255 255 255')
    ;;
*)
    echo "at_windows_colours: no scheme named $scheme" >&2
    exit 2
    ;;
esac

# Saved as Wine names the host's files, through its drive Z:.
for saved_key in "$key" "$theme_key"; do
    saved=$(work_dir)/${saved_key##*\\}.reg
    saved_for_wine=Z:${saved//\//\\}
    bash "$wine_run" reg export "$saved_key" "$saved_for_wine" /y >/dev/null 2>&1
    on_exit "bash '$wine_run' reg import '$saved_for_wine' >/dev/null 2>&1"
done
# What SetSysColors sets lasts as long as the Wine session, ahead of the registry: a test before
# this one may have changed the colours so. Those are forgotten before and after this run.
forget_session_colours() {
    bash "$wine_run" reg delete "$session_key" /f >/dev/null 2>&1 || true
}
forget_session_colours
on_exit forget_session_colours
bash "$wine_run" reg add "$theme_key" /v ThemeActive /t REG_SZ /d "$theme_active" /f >/dev/null 2>&1
for ((i = 0; i < ${#colours[@]}; i += 2)); do
    bash "$wine_run" reg add "$key" /v "${colours[i]}" /t REG_SZ /d "${colours[i + 1]}" /f \
        >/dev/null 2>&1
done
read -r red green blue <<<"${colours[1]}"
MERIVO_EXPECTED_FACE=$(printf '#%02x%02x%02x' "$red" "$green" "$blue") bash "$wine_run" "$@"
