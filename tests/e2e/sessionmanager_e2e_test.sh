#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under an X session manager (the sessionmanager tool, speaking XSMP
# as xfce4-session and ksmserver do): asked to save its state, as at the start and
# at a log-off, it must tell the session manager never to restart it, so that the
# next login does not find the drill open; the end of the session ends it.
#
#     sessionmanager_e2e_test.sh PROGRAM TOOLS-DIR
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
e2e_arguments "PROGRAM TOOLS-DIR" "$@"
e2e_init "$2" "$1"
[ -x "$E2E_TOOLS/sessionmanager" ] || { echo "e2e: $E2E_TOOLS/sessionmanager is missing" >&2; exit 1; }

xsession_start --dbus

# XSMP's restart styles (SmRestartStyleHint).
readonly RESTART_IF_RUNNING=0 RESTART_NEVER=3
# ICE finds no authentication data here, so that nothing of the user's is read.
: >"$E2E_WORK/iceauthority"

manager_out=

manager_has_address() { grep -q '^session_manager=' "$manager_out"; }

# The session manager's line for STEP's save: "success=S restart_style_hint=N".
saved_line() { sed -n "s/^saved $1 //p" "$manager_out"; }

# A session under a session manager that takes the program through STEPS (the
# sessionmanager tool's), then ends it; the program runs under it as run NAME.
# Qt keeps the hint from one save to the next, so each save's own request is
# seen only in the first save of a session.
runs_a_session() {
    local name=$1 manager_pid status=0
    shift
    manager_out="$E2E_WORK/$name-sessionmanager.out"
    "$E2E_TOOLS/sessionmanager" --timeout 20 "$@" die >"$manager_out" 2>"$manager_out.err" &
    manager_pid=$!
    e2e_children+=("$manager_pid")
    wait_until 5 manager_has_address || { fail "the session manager gave no address"; return 0; }
    E2E_PROGRAM_ENV=("SESSION_MANAGER=$(sed -n 's/^session_manager=//p' "$manager_out")"
        "ICEAUTHORITY=$E2E_WORK/iceauthority")
    run_launch "$name"
    E2E_PROGRAM_ENV=()
    wait_until 20 process_ended "$manager_pid" || true
    wait "$manager_pid" || status=$?
    check_eq "the session manager's steps were all answered" 0 "$status"
    [ "$status" -eq 0 ] || sed 's/^/    sessionmanager: /' "$manager_out.err"
    check_that "the program registered with the session manager" grep -qx registered "$manager_out"
}

# Each save in the session tells the session manager never to restart it.
is_told_never_to_restart_it() {
    local step
    for step in "$@"; do
        check_eq "$step: never restart it (not $RESTART_IF_RUNNING, Qt's default)" \
            "success=1 restart_style_hint=$RESTART_NEVER" "$(saved_line "$step")"
    done
}

ends_with_the_session() {
    check_that "the program closed its connection when the session ended" grep -qx closed "$manager_out"
    run_wait_end || true
    check_eq "the session's end ends the program with exit code 0" 0 "$run_exit"
    check_eq "no process of the program is left" "" "$(program_leftovers)"
    check_eq "no X errors on its stderr" "" "$(x_error_lines "$run_err")"
}

# The save of a new client's state, then a log-off's (Qt's save-state request
# first, then both), then the session's end.
scenario "a session saved at its start and at a log-off" runs_a_session saves save logout
scenario "the start's and the log-off's saves: never restart it" is_told_never_to_restart_it save logout
scenario "the log-off ends the program" ends_with_the_session
# A session manager that asks for the data alone first (Qt's commit request),
# as at a log-off that keeps no session.
scenario "a session that asks for the program's data alone" runs_a_session commits commit
scenario "the data's save: never restart it" is_told_never_to_restart_it commit
scenario "that session's end ends the program" ends_with_the_session
e2e_summary
