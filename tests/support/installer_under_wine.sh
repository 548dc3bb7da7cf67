# Sourced by the installer's tests under Wine: where an install of Merivo is registered, how
# they run Windows programs and read the registry, their verdicts and the session each starts
# from. Needs $here, the tests' folder.

# The entry under installed apps, and the vendor's key, which the uninstaller removes last.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Merivo'
vendor_key='HKLM\Software\Merivo developers'

wine_run() { bash "$here/../tools/windows/wine-run.sh" "$@" </dev/null; }
key_exists() { wine_run reg query "$1" >/dev/null 2>&1; }

# The checks' verdicts, in the name of the test that sources this.
installer_test=$(basename "$0" .sh)
fail() {
    echo "$installer_test: $1" >&2
    exit 1
}
check() { echo "ok: $1"; }

# start_installer_session: what every installer test starts from. The Japanese boxes need the
# ja_JP.UTF-8 locale; the test runs in the DISPLAY it is given, else in a private Xvfb with a
# window manager, and in a new Wine prefix of its own, whose folders it then names.
start_installer_session() {
    [ "$(LC_ALL=ja_JP.UTF-8 locale charmap 2>/dev/null)" = UTF-8 ] ||
        fail "the ja_JP.UTF-8 locale is missing (build it with localedef and name its folder in LOCPATH)"
    if [ -z "${DISPLAY:-}" ]; then
        start_virtual_display 1024x768
        start_window_manager
    fi
    start_wine_session "$(work_dir)/wine"
    drive_c=$WINEPREFIX/drive_c
    program_files="$drive_c/Program Files/Merivo"
    start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Merivo"
}
