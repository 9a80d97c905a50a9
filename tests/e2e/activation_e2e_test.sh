#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Activating the program while it is active: a click on its taskbar entry minimises
# it, and the next click shows it again; an activation with no click behind it
# (xdotool's windowactivate, wmctrl's, rofi's window list, a script) keeps it shown.
# What the program made of each request is read from what it asked of the window
# manager before it answered a ping that followed the request (tools/xactivate).
#
#     activation_e2e_test.sh PROGRAM TOOLS-DIR
set -euo pipefail

usage="usage: activation_e2e_test.sh PROGRAM TOOLS-DIR"
program=${1:?$usage}
tools=${2:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_begin "$tools" "$program"
xsession_start --dbus
wm_manages_windows

run_start main || { fail "the program shows its window"; e2e_summary; exit 1; }
read -r origin_x origin_y _ _ < <(geometry_of "$run_win")
wait_until 5 has_viewable_taskbar_entry "$run_pid" || true
entry=$(taskbar_entries_of "$run_pid" | head -n 1)
[ -n "$entry" ] || { fail "the program has a taskbar entry"; e2e_summary; exit 1; }

focus_in_main() { focus_is_in "$run_win"; }
main_hidden() { [ "$(map_state "$run_win")" != IsViewable ]; }
# The windows the program asked to minimise in answer to the request, as hex ids.
minimised_by() { { "$E2E_TOOLS/xactivate" "$run_win" "$@" || echo "(no answer)"; } | paste -sd' '; }
entry_hex=$(printf '0x%x' "$entry")

# A click makes sure the program is the active one (top left: no card there).
click_client 5 5
check_that "the program is active" wait_until 5 focus_in_main

check_eq "xdotool's activation of the main window minimises nothing" "" \
    "$(minimised_by -- xdotool windowactivate "$run_win")"
check_eq "xdotool's activation of the entry minimises nothing" "" \
    "$(minimised_by -- xdotool windowactivate "$entry")"
check_eq "wmctrl's activation of the main window minimises nothing" "" \
    "$(minimised_by -- wmctrl -i -a "$run_win")"
check_eq "a window list's activation with no time (rofi's) minimises nothing" "" \
    "$(minimised_by --no-time "$entry")"
check_that "... and the main window keeps the focus" focus_in_main

check_eq "a taskbar's click on the entry of the active program minimises it" "$entry_hex" \
    "$(minimised_by --click "$entry")"
check_that "... and the main window goes" wait_until 5 main_hidden
check_eq "the next click asks for nothing but the showing" "" "$(minimised_by --click "$entry")"
check_that "... which shows the main window with the focus in it" wait_until 5 focus_in_main
# libwnck's taskbars ask for the entry's modal window, the main window.
check_eq "a taskbar's click for the main window minimises the program too" "$entry_hex" \
    "$(minimised_by --click "$run_win")"
check_that "... and the main window goes" wait_until 5 main_hidden

"$E2E_TOOLS/xclose" --delete "$run_win"
run_wait_end || true
check_eq "the program ends with exit code 0" 0 "$run_exit"
check_eq "no X errors on its stderr" "" "$(x_error_lines "$run_err")"

e2e_summary
