#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging Merivo need;
# with --windows also those of the Windows build (tools/windows/): the MinGW-w64 cross compiler,
# Wine to run its tests, NSIS for the installer and what building Qt from Debian's source takes.
# Does nothing when all of them are present; uses sudo when not run as root.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    fonts-ipafont-gothic qt6-translations-l10n
    libgtest-dev libbenchmark-dev libxtst-dev
    clang libclang-rt-14-dev clang-tidy cppcheck
    xvfb xauth
    weston qt6-wayland
    dpkg-dev file binutils
    desktop-file-utils appstream appstream-compose man-db
    dbus-daemon at-spi2-core python3-pyatspi xdotool qt6ct
)
if [ "${1:-}" = --windows ]; then
    packages+=(
        g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
        wine wine64 nsis googletest
        dpkg-dev patch xz-utils perl
        xclip python3-xlib unzip openbox x11-utils locales icoutils
    )
fi

missing=()
for package in "${packages[@]}"; do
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
    exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
