#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs, each purpose a list of its own under
# Debian's own package names, and does nothing when all of them are present:
#
#   bash tools/install-dependencies.sh [--run] [--test] [--package] [--lint] [--windows]
#                                      [--debian-13] [--ime]
#
#   --run        building Merivo and running it (tools/run.sh): the compiler, CMake, Qt (with
#                its platform interface's headers) and the font and Qt translations the window
#                uses
#   --test       what the test suite adds (tools/test.sh): ccache, GoogleTest and Google
#                Benchmark, lintian for the Debian package, and the desktop the scripts run the
#                program on (Xvfb, Weston, openbox, the accessibility bus, the input tools and ps)
#   --package    what making the Debian package adds (tools/package.sh): dpkg's build tools
#   --lint       the static checks (tools/lint.sh: clang-tidy, cppcheck) and clang with its
#                runtimes for the fuzzer (the fuzz preset)
#   --windows    the Windows build (tools/windows/), with what --run installs: the MinGW-w64
#                cross compiler, Wine to run its tests, NSIS for the installer,
#                strip-nondeterminism for the zip, 7-Zip for tools/check-reproducible.sh to read
#                the installer and what building Qt from Debian's source takes
#   --debian-13  mmdebstrap, which tools/in-debian-13.sh makes its Debian 13 root with
#   --ime        ibus and its Japanese engine mozc, which tools/ime-pause-check.sh types through
#
# Without an option, --run, --test and --package: everything the Linux part of the suite needs.
# Uses sudo when not run as root. When another program is using the package manager, it waits
# up to five minutes for it, saying so.
set -euo pipefail

run=(
    cmake ninja-build g++ pkgconf
    qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-qpa-plugins qt6-wayland libgl-dev
    fonts-ipafont-gothic qt6-translations-l10n
)
test=(
    ccache libgtest-dev libbenchmark-dev libxtst-dev
    lintian desktop-file-utils appstream appstream-compose man-db
    xvfb xauth weston openbox x11-utils xclip xdotool python3-xlib procps
    dbus-daemon at-spi2-core python3-pyatspi qt6ct qt6-gtk-platformtheme
)
package=(dpkg-dev file binutils)
lint=(clang libclang-rt-dev clang-tidy cppcheck)
windows=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    wine wine64 nsis googletest
    dpkg-dev patch xz-utils perl
    unzip wmctrl locales icoutils strip-nondeterminism 7zip
)
debian_13=(mmdebstrap)
ime=(ibus ibus-mozc)

packages=()
[ $# -gt 0 ] || set -- --run --test --package
for option in "$@"; do
    case $option in
    --run) packages+=("${run[@]}") ;;
    --test) packages+=("${test[@]}") ;;
    --package) packages+=("${package[@]}") ;;
    --windows) packages+=("${run[@]}" "${windows[@]}") ;;
    --lint) packages+=("${lint[@]}") ;;
    --debian-13) packages+=("${debian_13[@]}") ;;
    --ime) packages+=("${ime[@]}") ;;
    *)
        echo "install-dependencies: unknown option $option (known: --run, --test, --package, --lint, --windows, --debian-13, --ime)" >&2
        exit 2
        ;;
    esac
done

# Each package once, though two purposes list it.
missing=()
declare -A listed=()
for package in "${packages[@]}"; do
    [ -z "${listed[$package]:-}" ] || continue
    listed[$package]=1
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-dependencies: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    echo "install-dependencies: install them as root, then run this again as yourself: su -c 'bash $(realpath "$0") $*'" >&2
    exit 1
fi

# The package manager may be busy, above all with the automatic updates at a desktop's first
# boot. apt-get waits for dpkg's lock itself (DPkg::Lock::Timeout), but not for the package
# lists' lock that `apt-get update` takes, nor for the downloads' one: for those it is tried
# again every few seconds. A lock still held after lock_wait seconds ends the set-up, saying so.
lock_wait=300
eval "$(apt-config shell lists Dir::State::Lists/d archives Dir::Cache::Archives/d status Dir::State::status/f)"
lock_files=(-e "${lists}lock" -e "${archives}lock" -e "$(dirname "$status")/lock")
apt_errors=$(mktemp)
trap 'rm -f "$apt_errors"' EXIT

# apt_get ARGUMENTS...: apt-get as root, first without waiting, so that a held lock is said at
# once (apt's message names the lock and its holder), then with what is left of lock_wait.
apt_get() {
    local deadline=$((SECONDS + lock_wait)) timeout=0 waiting=no
    until "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o "DPkg::Lock::Timeout=$timeout" "$@" 2>"$apt_errors"; do
        # Every lock message of apt's names the lock's file, in any language.
        if ! grep -qF "${lock_files[@]}" "$apt_errors" || ((SECONDS >= deadline)); then
            cat "$apt_errors" >&2
            if [ $waiting = yes ]; then
                echo "install-dependencies: the package manager was still busy after $((lock_wait / 60)) minutes; run the set-up again once it has finished (the automatic updates, another apt-get or a software centre)" >&2
            fi
            return 1
        fi
        if [ $waiting = no ]; then
            echo "install-dependencies: another program is using the package manager; waiting up to $((lock_wait / 60)) minutes for it: $(grep -m1 -F "${lock_files[@]}" "$apt_errors" | sed 's/^E: //')"
            waiting=yes
        else
            sleep 5
        fi
        timeout=$((deadline - SECONDS))
    done
    cat "$apt_errors" >&2
}

echo "Installing: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
