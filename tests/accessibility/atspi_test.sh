#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The drill read and played through the real accessibility bridge: the program
# on a private X server and session bus with the AT-SPI bus, read by pyatspi as
# a screen reader reads it.
#
#     atspi_test.sh PROGRAM XSHOT DESIGN-DIR [--bare-session]
#
# DESIGN-DIR holds the build's priznak5_design.py. With --bare-session the X
# session names no session bus, as a bare startx leaves it: the screen reader's
# libdbus has started a bus for the display (dbus-launch), which the program is
# not told of.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/opening.sh"
e2e_arguments "PROGRAM XSHOT DESIGN-DIR [--bare-session]" "$@"
program=$(realpath "$1")
xshot=$(realpath "$2")
PYTHONPATH=$(realpath "$3")${PYTHONPATH:+:$PYTHONPATH}
export PYTHONPATH
bare_session=${4:-}
[ -z "$bare_session" ] || [ "$bare_session" = --bare-session ] ||
    { echo "atspi_test: unknown option $bare_session" >&2; exit 2; }

launcher=/usr/libexec/at-spi-bus-launcher
for tool in "$launcher" dbus-send ${bare_session:+dbus-launch dbus-uuidgen}; do
    command -v "$tool" >/dev/null || { echo "atspi_test: $tool is missing" >&2; exit 1; }
done

launcher_pid=
program_pid=
stop_all() {
    _xsession_end "$program_pid"
    _xsession_end "$launcher_pid"
}
e2e_at_exit stop_all

program_environment=()
if [ -z "$bare_session" ]; then
    xsession_start --dbus
else
    unset DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
    xsession_start
    display_bus_start || { echo "atspi_test: dbus-launch started no bus" >&2; exit 1; }
    export DBUS_SESSION_BUS_ADDRESS=$display_bus_address
    program_environment=(-u DBUS_SESSION_BUS_ADDRESS)
fi

# The launcher must own the bus name before the program asks for it, or the
# session bus would start a second launcher of its own.
"$launcher" --launch-immediately </dev/null >"$XSESSION_DIR/launcher.log" 2>&1 &
launcher_pid=$!
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_until 5 owned || { echo "atspi_test: the accessibility bus did not come up" >&2; exit 1; }

env "${program_environment[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" </dev/null \
    >"$XSESSION_DIR/program.log" 2>&1 &
program_pid=$!

# Debian's pyatspi belongs to its own Python, whatever python3 the PATH finds.
status=0
/usr/bin/python3 "$here/atspi_check.py" "$xshot" || status=$?

# The checks end by pressing "выход" through its own action.
exit_status=
if wait_until 5 process_ended "$program_pid"; then
    wait "$program_pid" && exit_status=0 || exit_status=$?
    program_pid=
fi
if [ "$exit_status" = 0 ]; then
    echo "ok: выход pressed through its action ends the program with status 0"
else
    echo "FAIL: выход pressed through its action: exit status '${exit_status:-still running}'"
    status=1
fi
[ "$status" -eq 0 ] || { echo "--- program output"; cat "$XSESSION_DIR/program.log"; }
exit "$status"
