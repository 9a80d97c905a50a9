#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's main promises as a window under one window manager from Debian, driven
# by real input (XTEST), one scenario per behaviour: one taskbar entry and nothing else
# of it seen, the frame at (120, 40) and of fixed size, a card press reveals, a
# taskbar's activation, above another program's window, Alt+Tab goes back and forth
# between it and another window, one click from another program's window activates
# it, no call for the user's attention, every way of closing ends it with exit code 0,
# and every later start in the session shows it again.
#
#     desktops_e2e_test.sh PROGRAM TOOLS-DIR WINDOW-MANAGER
#
# With E2E_HIDE_SHAPE=LIBRARY the program runs with that library preloaded (the test
# build's shim that hides the SHAPE extension from it).
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
e2e_arguments "PROGRAM TOOLS-DIR WINDOW-MANAGER" "$@"
e2e_init "$2" "$1"
wm=$3

without_shape=
if [ -n "${E2E_HIDE_SHAPE:-}" ]; then
    without_shape=", without SHAPE"
    # AddressSanitizer wants to be loaded first, and takes the shim ahead of it.
    E2E_PROGRAM_ENV+=("LD_PRELOAD=$E2E_HIDE_SHAPE${LD_PRELOAD:+:$LD_PRELOAD}"
        "ASAN_OPTIONS=verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}")
fi

desktop=$wm$without_shape
xsession_start --dbus --wm "$wm"
# The first key through XTEST switches the server's keyboard to XTEST's, and mutter
# then takes its key grabs anew: an Alt+Tab pressed meanwhile reaches no one. One
# harmless key now moves that switch to before the checks.
xdotool key shift
wm_manages_windows

# The program's windows other than WINDOW, of process PID, that the screen could show.
stray_windows() {
    local main=$1 pid=$2 window
    for window in $(xwindow find-by-pid "$pid"); do
        same_window "$window" "$main" && continue
        window_viewable "$window" || continue
        [ "$(xwindow shape-extents "$window" 2>/dev/null)" = "0x0+0+0" ] && continue
        echo "$window"
    done
    return 0
}

# Windows the window manager manages that belong to neither of the processes PID...:
# a window the session itself put up would join Alt+Tab's list.
foreign_clients() {
    local window pid
    for window in $(managed_windows); do
        pid=$(window_pid "$window")
        [[ " $* " == *" $pid "* ]] || echo "$window"
    done
    return 0
}

# Read from what the program drew, not from the screen: under load mutter can miss
# a window's later damage until something else makes it repaint the window (it
# takes new damage reports only once it repaints), and would show the press late.
# shellcheck disable=SC2046  # "X Y"
drawn_card_colour() { "$E2E_TOOLS/xshot" --window "$1" --drawn --pixel $(point_of "card $2"); }
drawn_card_revealed() {
    local colour
    colour=$(drawn_card_colour "$1" "$2")
    [ "$colour" = "$DIVISIBLE" ] || [ "$colour" = "$NOT_DIVISIBLE" ]
}
drawn_card_covered() { [ "$(drawn_card_colour "$1" "$2")" = "$WHITE" ]; }

# A compositing window manager (mutter) keeps a minimised window mapped.
window_hidden() { window_not_viewable "$1" || has_state "$1" _NET_WM_STATE_HIDDEN; }

shows_one_entry_and_nothing_else() {
    local window=$1 pid=$2 entries
    wait_until 5 has_viewable_taskbar_entry "$pid" || true
    entries=$(taskbar_entries_of "$pid")
    check_eq "one window of the program is on the taskbar" 1 "$(grep -c . <<<"$entries" || true)"
    if [ -n "$without_shape" ]; then
        # Nothing can be shown as nothing: the main window is the entry itself.
        check_that "it is the main window" same_window "$entries" "$window"
    else
        check_that "the main window is not" has_state "$window" _NET_WM_STATE_SKIP_TASKBAR
        # A user time of 0 asks the window manager not to activate a window it maps;
        # Qt keeps it on a window of its own where the window manager reads it there.
        check_eq "the entry's window comes without taking the focus" 0 "$(xwindow user-time "$entries")"
    fi
    check_that "the main window keeps the focus once the entry is there" focus_is_in "$window"
    check_eq "nothing else of the program can be seen" "" "$(stray_windows "$window" "$pid" | paste -sd' ')"
}

# Plasma's task manager highlights the entry of a window that wants attention, or
# of a window with a transient that does (the main window is the entry's).
wants_no_attention() {
    local window
    for window in "$@"; do
        has_state "$window" _NET_WM_STATE_DEMANDS_ATTENTION && return 1
    done
    return 0
}

# Within SECONDS (0: at once), neither window wants attention.
asks_for_no_attention() {
    local seconds=$1 window=$2 pid=$3 entry
    entry=$(taskbar_entries_of "$pid" | head -n 1)
    check_that "neither the entry's window nor the main window wants attention" \
        wait_until "$seconds" wants_no_attention "$entry" "$window"
}

has_its_place_size_and_class() {
    local window=$1 startup_class
    check_eq "the frame's outer top-left corner at (120, 40)" "120 40" "$(frame_corner_of "$window")"
    check_eq "fixed size 534 x 409 (client, minimum, maximum)" "534x409 534x409 534x409" \
        "$(size_and_hints_of "$window")"
    startup_class=$(sed -n 's/^StartupWMClass=//p' "$top/assets/linux/ru.priznak5.drill.desktop")
    check_eq "WM_CLASS's class is the desktop entry's StartupWMClass" "$startup_class" "$(xwindow class "$window")"
}

a_card_press_reveals() {
    local window=$1 origin=$2
    click_control "$origin" "card 1"
    check_that "a card press reveals the card" wait_until 5 drawn_card_revealed "$window" 1
}

# A taskbar's click asks the window manager to activate the entry's window, as a
# pager, with the click's time (tools/xactivate). While the program is active that
# minimises it; the next click shows it again.
a_taskbar_activation_minimises_and_restores() {
    local window=$1 origin=$2 pid=$3 entry
    entry=$(taskbar_entries_of "$pid" | head -n 1)
    [ -n "$entry" ] || { fail "no taskbar entry to activate"; return 0; }
    # A click makes sure the program is the active one.
    click_control "$origin" "no card"
    wait_until 5 focus_is_in "$window" || true
    "$E2E_TOOLS/xactivate" "$window" --click "$entry" >/dev/null || true
    check_that "a taskbar's activation of the entry minimises the active program" \
        wait_until 5 window_hidden "$window"
    "$E2E_TOOLS/xactivate" "$window" --click "$entry" >/dev/null || true
    check_that "... and the next one shows it again, with the focus in it" \
        wait_until 5 focus_is_in "$window"
}

# Another program's window over the whole main window, made active; then Alt+Tab
# must go back and forth, whatever the window manager lists.
stays_above_and_alt_tab_alternates() {
    local window=$1 origin=$2 pid=$3 presses=$4 what=$5 expected alternation=
    other_window_start other 700x500+100+30 0000ff ||
        { fail "the other window did not come up"; other_window_close; return 0; }
    xdotool windowactivate "$other_window" 2>/dev/null || true
    wait_until 5 is_active "$other_window" || true
    check_that "the later window is active" is_active "$other_window"
    check_eq "the desktop has no window but the program's and the other one" "" \
        "$(foreign_clients "$pid" "$other_pid" | paste -sd' ')"
    wait_until 5 screen_pixel_is "0 0 255" 750 450 || true
    check_eq "the main window stays above it" "$WHITE $WHITE" "$(main_window_seen_above "$origin")"
    [ -n "$presses" ] || { other_window_close; return 0; }
    for expected in $presses; do
        xdotool key alt+Tab
        if [ "$expected" = main ]; then
            wait_until 3 focus_is_in "$window" && alternation+="main " || alternation+="other "
        else
            wait_until 3 is_active "$other_window" && alternation+="other " || alternation+="main "
        fi
    done
    check_eq "Alt+Tab from the other window $what" "$presses" "${alternation% }"
    other_window_close
}

# The middle of the main window's title bar, on the screen: the strip of its frame
# above the client area, as the frame extents tell it.
title_bar_point() {
    local x y width top
    read -r x y width _ < <(geometry_of "$1")
    read -r _ _ top _ < <(xwindow frame-extents "$1")
    [ "${top:-0}" -ge 8 ] || return 1
    echo $((x + width / 2)) $((y - top / 2))
}

other_window_active_and_main_window_shown() { is_active "$other_window" && window_viewable "$1"; }

# While another program's window is active, one click into the drill, at PLACE
# ("card N", "no card" or "the title bar"), activates it and does what a press does
# there, and the keyboard focus is back on "повторить": Enter deals again, which
# covers the card revealed before.
click_from_the_other_window() {
    local window=$1 origin=$2 place=$3 card=${3#card } point
    click_control "$origin" "no card"
    wait_until 5 focus_is_in "$window" || true
    click_control "$origin" "card 15"
    wait_until 5 drawn_card_revealed "$window" 15 || { fail "$place: card 15 is revealed before"; return 0; }
    xdotool windowactivate "$other_window" 2>/dev/null || true
    wait_until 5 is_active "$other_window" || { fail "$place: the other window is active before"; return 0; }
    # kwin hides the utility windows of an application other than the active one a
    # moment after it activates another.
    check_that "$place: while the other window is active, the drill stays shown" \
        keeps_holding 500 other_window_active_and_main_window_shown "$window"
    if [ "$place" = "the title bar" ]; then
        point=$(title_bar_point "$window") || { fail "$place: the main window has a title bar"; return 0; }
        # shellcheck disable=SC2086  # "X Y"
        xdotool mousemove $point click 1
    else
        click_control "$origin" "$place"
    fi
    check_that "$place: one click activates the drill" wait_until 5 is_active "$window"
    check_that "$place: ... with the keyboard focus in it" wait_until 5 focus_is_in "$window"
    if [ "$card" != "$place" ]; then
        check_that "$place: ... and reveals the card" wait_until 5 drawn_card_revealed "$window" "$card"
    fi
    xdotool key Return
    check_that "$place: ... on повторить: Enter deals again" wait_until 5 drawn_card_covered "$window" 15
}

# Another program's window beside the drill, not under it: a click meant for a
# drill that is gone reaches no other window.
a_click_from_another_window_activates() {
    local window=$1 origin=$2 place
    other_window_start clicker 300x200+900+700 00ff00 ||
        { fail "the other window did not come up"; other_window_close; return 0; }
    for place in "card 8" "no card" "the title bar"; do
        click_from_the_other_window "$window" "$origin" "$place"
    done
    other_window_close
}

scenario "$desktop: the start" check_that "the program shows its window" run_start main
[ -n "$run_win" ] || { e2e_summary; exit 1; }
scenario "$desktop: one taskbar entry" shows_one_entry_and_nothing_else "$run_win" "$run_pid"
# The window manager may take a moment to settle what it marks on a window it maps.
scenario "$desktop: no call for attention at the start" asks_for_no_attention 5 "$run_win" "$run_pid"
scenario "$desktop: place, size and class" has_its_place_size_and_class "$run_win"
scenario "$desktop: a card press" a_card_press_reveals "$run_win" "$run_origin"
scenario "$desktop: no call for attention after a click" asks_for_no_attention 0 "$run_win" "$run_pid"
# icewm and mutter give the entry's window the focus first, and the program hands
# it on to the main window, which can undo the minimising: there the check would
# only tell how the race went.
if [ -z "$without_shape" ] && [ "$wm" != icewm ] && [ "$wm" != mutter ]; then
    scenario "$desktop: a taskbar's activation" a_taskbar_activation_minimises_and_restores "$run_win" "$run_origin" "$run_pid"
fi
# mutter only reaches the drill: it lists the entry's window, and focuses that
# window itself, since it hands a window's focus on to a modal dialog only, not to
# a utility window; the entry's window is then the one used last, and every later
# Alt+Tab comes back to it.
ways=("выход" "Alt+F4" "the taskbar entry's close")
if [ "$wm" = mutter ]; then
    presses="main" what="reaches the drill"
else
    presses="main other main" what="alternates"
fi
scenario "$desktop: above another window${presses:+, and Alt+Tab}" \
    stays_above_and_alt_tab_alternates "$run_win" "$run_origin" "$run_pid" "$presses" "$what"
scenario "$desktop: a click from another program's window" \
    a_click_from_another_window_activates "$run_win" "$run_origin"
scenario "$desktop: no call for attention seconds later" asks_for_no_attention 0 "$run_win" "$run_pid"
scenario "$desktop: the first run's end" run_closes close_run WM_DELETE_WINDOW
scenario "$desktop: closing" closes_each_way run_start close_run "${ways[@]}"
scenario "$desktop: every later start" every_start_shows_the_window 10
e2e_summary
