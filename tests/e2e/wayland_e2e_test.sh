#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in a desktop's default Wayland session, run headless: GNOME's (mutter)
# or KDE Plasma's (kwin). With DISPLAY and WAYLAND_DISPLAY both set, as there, it
# opens its window through the session's X server for X11 programs (Xwayland),
# whose window manager is the compositor itself: shown on every start, its frame at
# (120, 40), above other windows, of a fixed size, one entry among the session's
# windows, and ended with exit code 0 by every way that reaches it from here.
#
# What a headless session leaves unchecked: keys go through XTEST to Xwayland's own
# clients, never to the compositor, so Alt+F4, Alt+Tab and the compositor's title
# bar are not reached; the compositor's own task switcher and panel (GNOME Shell's,
# Plasma's) are not running, so the one entry is read from the window manager's
# list and states; and nothing is seen on a screen (the picture of the window is
# read from Xwayland, not from the compositor's output).
#
#     wayland_e2e_test.sh PROGRAM TOOLS-DIR COMPOSITOR
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
e2e_arguments "PROGRAM TOOLS-DIR COMPOSITOR" "$@"
e2e_init "$2" "$1"
compositor=$3
xsession_start --wayland "$compositor"
wm_manages_windows

is_shown_as_designed() {
    local window=$1 pid=$2 hints
    wait_until 5 has_viewable_taskbar_entry "$pid" || true
    check_that "the window is shown, not minimised, with its entry" shown_with_its_entry "$window" "$pid"
    check_eq "its frame's outer top-left corner at (120, 40)" "120 40" "$(frame_corner_of "$window")"
    check_that "above other windows" has_state "$window" _NET_WM_STATE_ABOVE
    hints=$(size_and_hints_of "$window")
    check_eq "fixed size 534 x 409 (client, minimum, maximum)" "534x409 534x409 534x409" "$hints"
    check_eq "one window of the program is listed: its entry's" 1 "$(taskbar_entries_of "$pid" | wc -l)"
}

# Xwayland's root shows nothing of the windows: the window is read as the program drew it.
drawn_card_revealed() {
    local colour
    # shellcheck disable=SC2046
    colour=$("$E2E_TOOLS/xshot" --window "$1" --drawn --pixel $(point_of "card $2"))
    [ "$colour" = "$DIVISIBLE" ] || [ "$colour" = "$NOT_DIVISIBLE" ]
}

a_card_press_reveals() {
    local window=$1 origin=$2
    click_control "$origin" "card 8"
    check_that "a click on a card reveals it" wait_until 5 drawn_card_revealed "$window" 8
}

session="$compositor's Wayland session"
scenario "$session: the start" check_that "the program shows its window" run_start main
[ -n "$run_win" ] || { e2e_summary; exit 1; }
scenario "$session: as designed" is_shown_as_designed "$run_win" "$run_pid"
scenario "$session: a card press" a_card_press_reveals "$run_win" "$run_origin"
scenario "$session: the first run's end" run_closes close_run WM_DELETE_WINDOW
scenario "$session: closing" closes_each_way run_start close_run \
    "выход" "the taskbar entry's close" "XDestroyWindow"
scenario "$session: every later start" every_start_shows_the_window 5
e2e_summary
