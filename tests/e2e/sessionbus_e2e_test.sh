#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in a bare X session (Xvfb and openbox, as a plain startx leaves it):
# no session bus is named in the environment, and libdbus would start one for the
# display (dbus-launch and a bus daemon) that outlives the program until the X
# server ends. Each run marks the processes it starts through its environment, so
# that whatever the program leaves behind is found by that mark, and ended by pid.
#
#     sessionbus_e2e_test.sh PROGRAM TOOLS-DIR
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
e2e_arguments "PROGRAM TOOLS-DIR" "$@"
for tool in dbus-launch dbus-daemon dbus-send dbus-uuidgen xprop; do
    command -v "$tool" >/dev/null || { echo "sessionbus: $tool is missing" >&2; exit 1; }
done

# The buses this script starts itself, ended by pid on exit.
bus_pids=()
end_buses() {
    local pid
    for pid in "${bus_pids[@]}"; do _xsession_end "$pid"; done
    bus_pids=()
}
e2e_at_exit end_buses
e2e_init "$2" "$1"

unset DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
# A runtime directory of its own, without the user's bus (which libdbus would take)
# until a scenario puts one there.
mkdir -m 700 "$E2E_WORK/runtime"
export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
xsession_start

# "PID COMMAND" of each, for a failure's message.
describe_processes() {
    local pid
    for pid in "$@"; do echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done | sed 's/ *$//' | paste -sd';'
}

# Asks the bus at ADDRESS itself: bus_call ADDRESS METHOD [ARGUMENT].
bus_call() {
    dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        "org.freedesktop.DBus.$2" ${3:+"$3"} 2>/dev/null
}

# True when a client of the bus at ADDRESS runs as process PID.
bus_has_client() {
    local address=$1 pid=$2 name
    for name in $(bus_call "$address" ListNames); do
        [[ $name == :* ]] || continue
        [ "$(bus_call "$address" GetConnectionUnixProcessID "string:$name" | awk '{ print $NF }')" = "$pid" ] &&
            return 0
    done
    return 1
}

# Starts the program marked as run NAME, waits until the client of the bus at
# ADDRESS (if one is given) is the program, then closes the program as a user
# does; nothing it started may be left.
runs_and_leaves_nothing() {
    local name=$1 address=${2:-} mark="E2E_SESSIONBUS_RUN=$1-$$" left
    E2E_PROGRAM_ENV=("$mark")
    if ! run_start "$name"; then
        fail "the program shows its window"
        run_wait_end 0 || true
    else
        if [ -n "$address" ]; then
            check_that "the program is a client of that bus" wait_until 5 bus_has_client "$address" "$run_pid"
        fi
        run_closes close_run WM_DELETE_WINDOW
    fi
    E2E_PROGRAM_ENV=()
    left=$(processes_marked "$mark")
    # shellcheck disable=SC2086  # one pid a word
    check_eq "no process the program started is left" "" "$(describe_processes $left)"
    for pid in $left; do _xsession_end "$pid"; done
}

# A bus daemon of its own, at ADDRESS if one is given. Sets bus_address.
start_bus() {
    local fifo="$E2E_WORK/bus-address"
    mkfifo "$fifo"
    dbus-daemon --session ${1:+--address="$1"} --nofork --nopidfile --print-address=3 3>"$fifo" \
        </dev/null >"$E2E_WORK/bus.log" 2>&1 &
    bus_pids+=("$!")
    read -r -t 10 bus_address <"$fifo" || true
    rm -f "$fifo"
    [ -n "$bus_address" ] || { fail "dbus-daemon gave no address"; return 1; }
}

# A bus started for the display as libdbus starts one (a screen reader's, say).
with_a_display_bus() {
    display_bus_start || { fail "dbus-launch started no bus"; return 0; }
    runs_and_leaves_nothing display-bus "$display_bus_address"
    display_bus_stop
}

# An accessibility bus named on the root window alone, as the accessibility bus
# launcher names its own.
with_an_accessibility_bus_on_the_root() {
    start_bus || return 0
    xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$bus_address"
    runs_and_leaves_nothing root-a11y-bus "$bus_address"
    xprop -root -remove AT_SPI_BUS
    end_buses
}

# The user's bus in the runtime directory, which libdbus takes without an address.
with_the_user_bus() {
    start_bus "unix:path=$XDG_RUNTIME_DIR/bus" || return 0
    runs_and_leaves_nothing user-bus "$bus_address"
    end_buses
}

scenario "no session bus at all: nothing outlives the program" runs_and_leaves_nothing bare
scenario "a bus started for the display before: the program uses it" with_a_display_bus
scenario "an accessibility bus on the root window: the program reaches it" \
    with_an_accessibility_bus_on_the_root
scenario "the user's bus in the runtime directory: the program uses it" with_the_user_bus
e2e_summary
