#!/usr/bin/env bash
# on_desktop.sh PROGRAM [ARGUMENT...]
#
# Runs a test program on a private X desktop rather than offscreen: Xvfb with the openbox window
# manager, which gives a window the focus and takes it away again as a desktop does, for what
# only a window system gives, such as the look of an inactive window. Its home and
# configuration folders are private, so that no setting of the machine's takes part. Its exit
# status is the program's.
set -euo pipefail
# shellcheck source=../tools/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/desktop.sh"

start_virtual_display 1024x768
HOME=$(work_dir)/home
export HOME XDG_CONFIG_HOME=$HOME/.config QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME"
"$@"
