#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Activating the program while it is active: a click on its taskbar entry minimises
# it, and the next click shows it again; an activation with no click behind it
# (xdotool's windowactivate, wmctrl's, rofi's window list, a script) keeps it shown.
# What the program made of each request is read from what it asked of the window
# manager before it answered a ping that followed the request (tools/xactivate).
#
#     activation_e2e_test.sh PROGRAM TOOLS-DIR
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
e2e_arguments "PROGRAM TOOLS-DIR" "$@"
e2e_init "$2" "$1"
xsession_start --dbus
wm_manages_windows

# The windows the program asked to minimise in answer to the request, as hex ids.
minimised_by() { { "$E2E_TOOLS/xactivate" "$1" "${@:2}" || echo "(no answer)"; } | paste -sd' '; }

activations_with_no_click_keep_it_shown() {
    local window=$1 origin=$2 entry=$3
    # A click makes sure the program is the active one.
    click_control "$origin" "no card"
    check_that "the program is active" wait_until 5 focus_is_in "$window"
    check_eq "xdotool's activation of the main window minimises nothing" "" \
        "$(minimised_by "$window" -- xdotool windowactivate "$window")"
    check_eq "xdotool's activation of the entry minimises nothing" "" \
        "$(minimised_by "$window" -- xdotool windowactivate "$entry")"
    check_eq "wmctrl's activation of the main window minimises nothing" "" \
        "$(minimised_by "$window" -- wmctrl -i -a "$window")"
    check_eq "a window list's activation with no time (rofi's) minimises nothing" "" \
        "$(minimised_by "$window" --no-time "$entry")"
    check_that "... and the main window keeps the focus" focus_is_in "$window"
}

a_taskbar_click_minimises_and_restores() {
    local window=$1 entry=$2 entry_hex
    entry_hex=$(printf '0x%x' "$entry")
    check_eq "a taskbar's click on the entry of the active program minimises it" "$entry_hex" \
        "$(minimised_by "$window" --click "$entry")"
    check_that "... and the main window goes" wait_until 5 window_not_viewable "$window"
    check_eq "the next click asks for nothing but the showing" "" "$(minimised_by "$window" --click "$entry")"
    check_that "... which shows the main window with the focus in it" wait_until 5 focus_is_in "$window"
    # libwnck's taskbars ask for the entry's modal window, the main window.
    check_eq "a taskbar's click for the main window minimises the program too" "$entry_hex" \
        "$(minimised_by "$window" --click "$window")"
    check_that "... and the main window goes" wait_until 5 window_not_viewable "$window"
}

scenario "the start" check_that "the program shows its window" run_start main
[ -n "$run_win" ] || { e2e_summary; exit 1; }
wait_until 5 has_viewable_taskbar_entry "$run_pid" || true
entry=$(taskbar_entries_of "$run_pid" | head -n 1)
[ -n "$entry" ] || { fail "the program has a taskbar entry"; e2e_summary; exit 1; }
scenario "activations with no click behind them" \
    activations_with_no_click_keep_it_shown "$run_win" "$run_origin" "$entry"
scenario "a taskbar's click" a_taskbar_click_minimises_and_restores "$run_win" "$entry"
scenario "the end" run_closes close_run WM_DELETE_WINDOW

e2e_summary
