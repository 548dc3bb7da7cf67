# Sourced by the X scripts: starts a private Xvfb that ends with the script, on
# MERIVO_XVFB_DISPLAY or else the first free display from :99 up (another one may be running
# already), and finds the build directory.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${MERIVO_BUILD_DIR:-$root/build/default}"
display="${MERIVO_XVFB_DISPLAY:-}"
if [ -z "$display" ]; then
    for number in $(seq 99 140); do
        if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
            display=":$number"
            break
        fi
    done
fi

start_xvfb() {
    if xdpyinfo -display "$display" >/dev/null 2>&1; then
        echo "display $display is already in use; set MERIVO_XVFB_DISPLAY" >&2
        exit 2
    fi
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
    for _ in $(seq 100); do
        xdpyinfo -display "$display" >/dev/null 2>&1 && break
        sleep 0.05
    done
    export DISPLAY="$display"
    export QT_QPA_PLATFORM=xcb
}
