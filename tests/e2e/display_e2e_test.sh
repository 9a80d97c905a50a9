#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the program opens its window. Without any display it says so and ends with
# code 1 (not an abort with a core dump). On a Wayland desktop that also has an X
# server, and with no platform chosen, its window comes up on the X server, where it
# can place itself and stay on top; a platform the user chose is left alone.
#
#     display_e2e_test.sh PROGRAM TOOLS-DIR
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
e2e_arguments "PROGRAM TOOLS-DIR" "$@"
e2e_init "$2" "$1"
weston_pid=
weston_socket=
stop_weston() {
    [ -z "$weston_pid" ] || _xsession_end "$weston_pid"
    weston_pid=
}
e2e_at_exit stop_weston

# A display number no server here is started on (they take the lowest free one).
readonly DEAD_DISPLAY=:65000

says_so_without_a_display() {
    local case name code settings
    # name | environment for the program
    local cases=(
        "DISPLAY unset|-u DISPLAY"
        "DISPLAY at a dead server|DISPLAY=$DEAD_DISPLAY"
        "the xcb platform chosen, DISPLAY unset|-u DISPLAY QT_QPA_PLATFORM=xcb"
    )
    for case in "${cases[@]}"; do
        name=${case%%|*}
        read -r -a settings <<<"${case#*|}"
        code=0
        # ulimit keeps a core, were there one, from being written anywhere.
        (ulimit -c 0; exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
            "${settings[@]}" timeout 20 "$E2E_PROGRAM") >"$E2E_WORK/out" 2>"$E2E_WORK/err" || code=$?
        check_eq "$name: exit code 1" 1 "$code"
        check_eq "$name: says that no display could be opened" 1 \
            "$(grep -c '^Priznak5: no display could be opened' "$E2E_WORK/err" || true)"
        check_eq "$name: and nothing else" "" "$(grep -v '^Priznak5: no display could be opened' "$E2E_WORK/err" || true)"
    done
}

# weston, headless, on a socket in a runtime folder of its own, and the Wayland
# session's variables exported.
comes_up_on_the_x_server() {
    local runtime socket=wayland-e2e
    runtime=$(mktemp -d "$E2E_WORK/runtime.XXXXXX")
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime setsid weston --backend=headless-backend.so --socket="$socket" \
        --idle-time=0 </dev/null >"$E2E_WORK/weston.log" 2>&1 &
    weston_pid=$!
    if ! wait_until 20 test -S "$runtime/$socket"; then
        fail "weston opens its socket"
        sed 's/^/e2e:   /' "$E2E_WORK/weston.log" >&2
        return 0
    fi
    weston_socket=$runtime/$socket
    export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland
    unset QT_QPA_PLATFORM
    if run_start wayland; then
        pass "with no platform chosen the window comes up on the X server"
        check_eq "... at its place" "120 40" "$(frame_corner_of "$run_win")"
        run_closes close_run WM_DELETE_WINDOW
    else
        fail "with no platform chosen the window comes up on the X server"
    fi
}

# The user's choice stands: the program runs on Wayland, and nothing of it reaches X.
keeps_the_chosen_platform() {
    local chosen_pid
    env E2E_RUN_TAG="$E2E_RUN_TAG" QT_QPA_PLATFORM=wayland "$E2E_PROGRAM" >"$E2E_WORK/chosen.out" 2>&1 &
    chosen_pid=$!
    e2e_children+=("$chosen_pid")
    # Long enough for its window to come up on X, were it to.
    sleep 2
    check_that "with the wayland platform chosen it runs" _xsession_alive "$chosen_pid"
    check_eq "... and shows no window on the X server" "" "$(xwindow find-by-name --all "$E2E_CAPTION")"
}

scenario "no display" says_so_without_a_display
xsession_start --dbus
wm_manages_windows
scenario "a Wayland desktop with an X server, no platform chosen" comes_up_on_the_x_server
[ -n "$weston_socket" ] || { e2e_summary; exit 1; }
scenario "a Wayland desktop with an X server, the wayland platform chosen" keeps_the_chosen_platform
e2e_summary
