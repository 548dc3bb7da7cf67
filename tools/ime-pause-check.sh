#!/usr/bin/env bash
# ime-pause-check.sh [PROGRAM]
#
# A check by hand, outside the test suite: keys typed into the interval field go through a real
# Japanese input method (ibus with mozc, in hiragana mode) during the automatic display's pause
# as they do outside one. On a private Xvfb with openbox, its own D-Bus session and ibus-daemon,
# the Linux program (by default build/default/ui/merivo) with the interval 3000:
#   - outside a pause, "123" and Enter compose to full-width digits, which the field discards:
#     it still reads "3000";
#   - typed into the field during a pause (clicked there after 開始), the same keys leave it
#     reading "3000" as well, once the pause is over;
#   - "123", F10 (half-width) and Enter in a pause commit half-width digits: "3000123";
#   - "a1" and Enter in the read-only serial number field leave it reading the serial number.
# Typing is made through XTest and the field read back through the clipboard.
#
# mozc's server will not run as root: run as root, the script runs itself again as the user
# merivo-ime, made with useradd if missing (the build must be readable by it). Needs ibus and
# ibus-mozc (tools/install-dependencies.sh --ime) besides the desktop tools.
# Exits 0 when all of them hold, 1 when one does not, 77 when a tool is missing.
set -euo pipefail
[ -n "${IME_CHECK_TRACE:-}" ] && set -x
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "${1:-$here/../build/default/ui/merivo}")
user=merivo-ime

for tool in Xvfb openbox xdotool xclip ibus-daemon dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (tools/install-dependencies.sh --ime)"; exit 77; }
done
[ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] ||
    { echo "skipped: ibus-mozc is not installed (tools/install-dependencies.sh --ime)"; exit 77; }

if [ "$(id -u)" -eq 0 ]; then
    id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
    exec runuser -u "$user" -- env -i PATH="$PATH" HOME="/home/$user" LANG=C.UTF-8 \
        bash "$here/ime-pause-check.sh" "$program"
fi

# shellcheck source=desktop.sh
source "$here/desktop.sh"
in_session_bus "$program"
# What D-Bus starts on demand (ibus' portal and engines, the accessibility bus) outlives the
# session bus: at the end, in the account of the script's own, every process of it but this
# script and its starters ends.
end_the_accounts_processes() {
    [ "$(id -un)" = "$user" ] || return 0
    local keep=" $$ $PPID " pid
    for pid in $(ps -u "$(id -u)" -o pid=); do
        [[ $keep == *" $pid "* ]] || [ "$pid" = "$BASHPID" ] || kill "$pid" 2>/dev/null || true
    done
}
on_exit end_the_accounts_processes
start_virtual_display 1024x768
start_window_manager
export QT_QPA_PLATFORM=xcb QT_IM_MODULE=ibus XMODIFIERS=@im=ibus
# ibus' GTK parts would start the accessibility bus, which nothing here needs.
export NO_AT_BRIDGE=1

# mozc starts in hiragana mode, not in direct input.
mkdir -p "$HOME/.config/mozc"
cat >"$HOME/.config/mozc/ibus_config.textproto" <<'EOF'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
EOF
ibus-daemon --replace --panel=disable --config=/usr/libexec/ibus-memconf >"$(work_dir)/ibus.log" 2>&1 &
remember_pid $!
for _ in $(seq 100); do ibus engine >/dev/null 2>&1 && break; sleep 0.1; done
# ibus answers 1 when its setxkbmap for the engine's layout fails, with the engine set.
use_engine() {
    ibus engine "$1" 2>/dev/null || true
    [ "$(ibus engine 2>/dev/null)" = "$1" ] || { echo "ibus did not take the engine $1" >&2; exit 1; }
}
use_engine xkb:us::eng

"$program" >"$(work_dir)/program.log" 2>&1 &
program_pid=$!
remember_pid "$program_pid"
window=$(find_window --pid "$program_pid" 30)
sleep 1

click() {
    local place
    read -ra place <<<"$(control_centre "$1")"
    xdotool mousemove --window "$window" "${place[@]}" click 1
    sleep 0.2
}
# The field's key filter keeps Ctrl+A and Ctrl+C from it: its menu selects and copies.
interval_text() {
    printf none | xclip -i -selection clipboard >/dev/null
    local place
    read -ra place <<<"$(control_centre Edit2)"
    xdotool mousemove --window "$window" "${place[@]}" click 3
    sleep 0.3
    xdotool key Up Return
    sleep 0.3
    xdotool mousemove --window "$window" "${place[@]}" click 3
    sleep 0.3
    xdotool key c
    sleep 0.3
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}
# 3000 into the interval field, typed past the input method.
set_interval_3000() {
    use_engine xkb:us::eng
    click Edit2
    xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
        BackSpace BackSpace BackSpace 3 0 0 0
    sleep 0.3
    use_engine mozc-jp
    sleep 1
}
# Clicks into the interval field and types the keys at the end of its text.
type_into_interval() {
    click Edit2
    xdotool key End
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}

failed=0
expect_interval() {
    local text
    text=$(interval_text)
    if [ "$text" = "$1" ]; then
        echo "$2: the interval field reads \"$text\""
    else
        echo "$2: the interval field reads \"$text\", not \"$1\"" >&2
        failed=1
    fi
}

# mozc in hiragana mode from here on, but while 3000 is typed.
set_interval_3000
# The engine starts mozc's server, which stays on by itself: it ends with the script.
for pid in $(ps -u "$(id -u)" -o pid=,comm= | awk '$2 == "mozc_server" { print $1 }'); do
    remember_pid "$pid"
done

type_into_interval 1 2 3 Return
sleep 1
expect_interval 3000 "outside a pause, 123 Enter in hiragana mode"

# The serial number field, read only, takes nothing from the input method either.
click Edit1
for key in a 1 Return; do
    xdotool key "$key"
    sleep 0.1
done
sleep 1
printf none | xclip -i -selection clipboard >/dev/null
click Edit1
xdotool key ctrl+a ctrl+c
sleep 0.3
serial=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
if [ "$serial" = 0 ]; then
    echo "a 1 Enter in the serial number field: it reads \"$serial\""
else
    echo "a 1 Enter in the serial number field: it reads \"$serial\", not \"0\"" >&2
    failed=1
fi

for keys in "1 2 3 Return" "1 2 3 F10 Return"; do
    click Button4
    # shellcheck disable=SC2086
    type_into_interval $keys
    # The pause of 3 s ends, the keys are handled, the next pause is cut short by 停止.
    sleep 4
    click Button5
    sleep 1
    if [[ $keys == *F10* ]]; then
        expect_interval 3000123 "in a pause, 123 F10 (half-width) Enter"
    else
        expect_interval 3000 "in a pause, 123 Enter in hiragana mode"
    fi
    set_interval_3000
done
[ "$failed" = 0 ] || cat "$(work_dir)/program.log" >&2
exit "$failed"
