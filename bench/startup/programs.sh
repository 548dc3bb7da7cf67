# shellcheck shell=bash
# Sourced by the start-up and soak scripts: the builds they measure and their programs, which
# must be built. The Linux build is MERIVO_BUILD_DIR, else build/default; the Windows one
# (run_startup_wine.sh) is MERIVO_WINDOWS_BUILD_DIR, else build/windows.
#
#   need_programs NAME...   sets each NAME to its program (probe, merivo, floor, merivo_exe,
#                           floor_exe), or stops

_clone="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${MERIVO_BUILD_DIR:-$_clone/build/default}"
windows_build="${MERIVO_WINDOWS_BUILD_DIR:-$_clone/build/windows}"

need_programs() {
    local name path preset
    for name in "$@"; do
        preset=default
        case $name in
            probe) path=$build/bench/first_frame_probe ;;
            merivo) path=$build/ui/merivo ;;
            floor) path=$build/bench/bare_window ;;
            merivo_exe) path=$windows_build/Merivo.exe preset=windows ;;
            floor_exe) path=$windows_build/bare_window.exe preset=windows ;;
            *) echo "need_programs: no program called $name" >&2; exit 2 ;;
        esac
        [[ -x $path ]] || { echo "missing $path: build first (cmake --build --preset $preset)" >&2; exit 2; }
        printf -v "$name" '%s' "$path"
    done
}
