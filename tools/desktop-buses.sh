# shellcheck shell=bash
# Shared by the desktop scripts (source it, do not run it): the buses a desktop session gives a
# program. The sourcing script defines remember_pid PID, which must end that process with the
# script.
#
#   start_session_bus   a private D-Bus session bus; sets and exports DBUS_SESSION_BUS_ADDRESS
#   start_atspi_bus     the AT-SPI accessibility bus on it; sets atspi_bus_address

# Without a session bus, D-Bus clients (Qt among them) first try to start one through
# dbus-launch.
start_session_bus() {
    command -v dbus-daemon >/dev/null || { echo "dbus-daemon is needed (apt-get install dbus-daemon)" >&2; exit 2; }
    local out
    out="$(dbus-daemon --session --fork --nopidfile --nosyslog --print-address=1 --print-pid=1)"
    remember_pid "$(sed -n 2p <<<"$out")"
    DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$out")"
    export DBUS_SESSION_BUS_ADDRESS
}

# As a desktop with accessibility on has it. Programs then need
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (or a running assistive technology) for Qt to join it.
start_atspi_bus() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || { echo "$launcher is needed (apt-get install at-spi2-core)" >&2; exit 2; }
    command -v dbus-send >/dev/null || { echo "dbus-send is needed (apt-get install dbus-bin)" >&2; exit 2; }
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    remember_pid $!
    atspi_bus_address=""
    for _ in $(seq 200); do
        # Asked without activation, so that the bus does not start a second launcher.
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
            atspi_bus_address="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
                /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')"
            [ -n "$atspi_bus_address" ] && break
        fi
        sleep 0.05
    done
    [ -n "$atspi_bus_address" ] || { echo "the AT-SPI bus did not come up" >&2; exit 2; }
}
