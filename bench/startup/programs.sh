# shellcheck shell=bash
# Sourced by the start-up and soak scripts: the build they measure (MERIVO_BUILD_DIR, else
# build/default) and its programs, which must be built.
#
#   need_programs NAME...   sets each NAME to its program (probe, merivo, floor), or stops

build="${MERIVO_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/default}"

need_programs() {
    local name path
    for name in "$@"; do
        case $name in
            probe) path=$build/bench/first_frame_probe ;;
            merivo) path=$build/ui/merivo ;;
            floor) path=$build/bench/bare_window ;;
            *) echo "need_programs: no program called $name" >&2; exit 2 ;;
        esac
        [[ -x $path ]] || { echo "missing $path: build first (cmake --build --preset default)" >&2; exit 2; }
        printf -v "$name" '%s' "$path"
    done
}
