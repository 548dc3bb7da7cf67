# Sourced by the installer's tests under Wine: where an install of Merivo is registered, and how
# they run Windows programs and read the registry. Needs $here, the tests' folder.

# The entry under installed apps, and the vendor's key, which the uninstaller removes last.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Merivo'
vendor_key='HKLM\Software\Merivo developers'

wine_run() { bash "$here/../tools/windows/wine-run.sh" "$@" </dev/null; }
key_exists() { wine_run reg query "$1" >/dev/null 2>&1; }
