#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a private X server and openbox, driven by real input (XTEST:
# xdotool without --window) and judged by what the screen and the window properties
# show, one scenario per behaviour: the kind and place of the window, its one taskbar
# entry, the cards' verdict colours, dealing again from the keyboard, staying on top,
# minimising and restoring through the taskbar entry, the five ways of closing it,
# its window or its taskbar entry's destroyed by another client, and a start that the
# window manager makes minimised.
#
#     program_e2e_test.sh PROGRAM TOOLS-DIR
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
e2e_arguments "PROGRAM TOOLS-DIR" "$@"
e2e_init "$2" "$1"

# A bus of its own, or every start of the program spawns one that outlives it.
xsession_start --dbus

# ---- the board, in the client area at ORIGIN

# Each card's state, covered or revealed, in one line: one reading of the screen.
board_states() {
    local card x y points=()
    for card in $(seq "$PRIZNAK5_CARD_COUNT"); do
        read -r x y <<<"$(point_of "card $card")"
        points+=("$x" "$y")
    done
    fill_at "$1" "${points[@]}" | paste -sd' '
}

ALL_COVERED=$(printf 'covered %.0s' $(seq "$PRIZNAK5_CARD_COUNT") | sed 's/ $//')
readonly ALL_COVERED
all_covered() { [ "$(board_states "$1")" = "$ALL_COVERED" ]; }

# Reveals card N with a press of BUTTON at its corner CORNER (the card's box ends
# there) and waits for its colour.
reveal_card() {
    local origin=$1 card=$2 button=${3:-1} corner=${4:-0}
    click_control "$origin" "card $card corner $corner" "$button"
    wait_until 5 card_revealed "$origin" "$card"
}

# ---- the scenarios of the first run

has_its_place_kind_and_size() {
    local window=$1
    check_eq "client area 534 x 409" "534 409" "$(geometry_of "$window" | cut -d' ' -f3,4)"
    check_eq "the frame around it at (120, 40), by the window manager's frame extents" "120 40" \
        "$(frame_corner_of "$window")"
    check_eq "the frame's outer top-left corner at (120, 40)" "120 40" \
        "$(geometry_of "$(frame_of "$window")" | cut -d' ' -f1,2)"
    check_that "_NET_WM_STATE has ABOVE" has_state "$window" _NET_WM_STATE_ABOVE
    check_that "_NET_WM_STATE has SKIP_TASKBAR" has_state "$window" _NET_WM_STATE_SKIP_TASKBAR
    check_eq "window type UTILITY first" _NET_WM_WINDOW_TYPE_UTILITY \
        "$(xwindow types "$window" | head -n 1)"
    check_eq "fixed size: minimum 534 by 409" 534x409 "$(xwindow size-hints "$window" | cut -d' ' -f1)"
    check_eq "fixed size: maximum 534 by 409" 534x409 "$(xwindow size-hints "$window" | cut -d' ' -f2)"
    check_eq "the caption" "Признак делимости на 5" "$(xwindow name "$window")"
    wait_until 5 focus_is_in "$window" || true
    check_that "the window is active" is_active "$window"
    check_that "the keyboard focus is in the window" focus_is_in "$window"
}

has_one_taskbar_entry() {
    local window=$1 pid=$2 entries entry x y
    wait_until 5 has_viewable_taskbar_entry "$pid" || true
    entries=$(taskbar_entries_of "$pid")
    check_eq "exactly one window of the program lacks SKIP_TASKBAR" 1 "$(grep -c . <<<"$entries" || true)"
    entry=$(head -n 1 <<<"$entries")
    [ -n "$entry" ] || { fail "no taskbar entry to look at"; return 0; }
    check_eq "it is titled Priznak5" Priznak5 "$(xwindow wm-name "$entry")"
    check_that "it has an icon" test "$(xwindow icon-count "$entry")" -ge 1
    check_eq "it is mapped" IsViewable "$(map_state "$entry")"
    check_eq "its bounding shape is empty" 0x0+0+0 "$(xwindow shape-extents "$entry")"
    read -r x y _ _ < <(geometry_of "$entry")
    check_eq "the screen shows the black root where it lies" "0 0 0" "$("$E2E_TOOLS/xshot" --pixel "$x" "$y")"
    check_that "the main window is transient for it" same_window \
        "$(xwindow transient-for "$window")" "$entry"
    check_that "the main window stays active once the entry is there" is_active "$window"
    check_that "the keyboard focus stays in the main window" focus_is_in "$window"
}

every_card_reveals_once() {
    local origin=$1 card button corner colour_of_1
    local buttons=(1 3 2)
    check_eq "at the start every card is covered (white inside)" "$ALL_COVERED" "$(board_states "$origin")"
    # Presses just outside card 1's box and card 2's reach no card; the press on
    # card 3 after them shows when they have been handled.
    click_control "$origin" "right of card 1"
    click_control "$origin" "left of card 2"
    reveal_card "$origin" 3 || true
    check_eq "presses in the gap between cards 1 and 2 reveal neither (card 3 pressed after them)" \
        "covered covered revealed" \
        "$(card_fill "$origin" 1) $(card_fill "$origin" 2) $(card_fill "$origin" 3)"
    # Every card through a press at one of its four corners, with the left, right and
    # middle button in turn. Before the last one, three more presses on card 1, which is
    # revealed by then: revealing card 15 afterwards shows they have been handled.
    for card in 1 2 4 5 6 7 8 9 10 11 12 13 14 15; do
        if [ "$card" -eq 15 ]; then
            colour_of_1=$(card_colour "$origin" 1)
            for button in 3 1 2; do click_control "$origin" "card 1's number" "$button"; done
        fi
        button=${buttons[$(((card - 1) % 3))]}
        corner=$(((card - 1) % 4))
        reveal_card "$origin" "$card" "$button" "$corner" || true
        check_eq "card $card, button $button at corner $corner: a verdict colour" revealed \
            "$(card_fill "$origin" "$card")"
    done
    check_eq "further presses on a revealed card change nothing" "$colour_of_1" "$(card_colour "$origin" 1)"
}

enter_and_space_deal_again() {
    local origin=$1 card
    xdotool key Return
    check_that "Enter covers every card again" wait_until 5 all_covered "$origin"
    for card in 1 8 15; do reveal_card "$origin" "$card" || true; done
    xdotool key space
    check_that "Space covers every card again" wait_until 5 all_covered "$origin"
}

# Another program's window over the whole main window, activated and raised: the
# main window must still be seen, drawn, above it.
stays_above_another_window() {
    local window=$1 origin=$2 seen
    other_window_start cover 700x500+100+30 0000ff ||
        { fail "the other window did not come up"; other_window_close; return 0; }
    xdotool windowactivate "$other_window" 2>/dev/null || true
    xdotool windowraise "$other_window" 2>/dev/null || true
    check_that "another window is activated" wait_until 5 is_active "$other_window"
    check_that "... and drawn beside the main window" wait_until 5 screen_pixel_is "0 0 255" 700 300
    seen=$(main_window_seen_above "$origin")
    check_eq "the main window stays above it (two white pixels of its client area)" "$WHITE $WHITE" "$seen"
    if [ "$seen" != "$WHITE $WHITE" ]; then
        echo "note: main window $window, other window $other_window"
        echo "note: the stacking order: $(xwindow client-list --stacking | paste -sd' ')"
        echo "note: the main window's states: $(xwindow states "$window" | paste -sd' ')"
    fi
    check_eq "... and its cards are seen, each covered or revealed" "" \
        "$(board_states "$origin" | tr ' ' '\n' | grep -v -x -e covered -e revealed | paste -sd' ')"
    other_window_close
}

# A click, not a pager's activation: the window manager may have handed the focus
# back by itself once the other window was gone, and a taskbar's activation of the
# active program minimises it.
a_click_brings_the_focus_back() {
    local window=$1 origin=$2
    click_control "$origin" "no card"
    check_that "clicking the main window again puts the focus back in it" wait_until 5 focus_is_in "$window"
    xdotool key Return
    check_that "... on повторить: Enter deals again" wait_until 5 all_covered "$origin"
}

minimises_and_restores_through_the_entry() {
    local window=$1 origin=$2 pid=$3 entry
    entry=$(taskbar_entries_of "$pid" | head -n 1)
    [ -n "$entry" ] || { fail "no taskbar entry to minimise"; return 0; }
    check_that "card 5 is revealed before minimising" reveal_card "$origin" 5
    xdotool windowminimize "$entry"
    check_that "minimising the taskbar entry hides the main window" wait_until 5 window_not_viewable "$window"
    xdotool windowactivate "$entry" 2>/dev/null || true
    check_that "activating it shows the main window again" wait_until 5 window_viewable "$window"
    check_that "... with the keyboard focus in it" wait_until 5 focus_is_in "$window"
    # Mapped again, the window repaints what the server exposes a moment later.
    check_that "... and the revealed card still revealed" wait_until 5 card_revealed "$origin" 5
    xdotool key Return
    check_that "Enter then deals again: the focus is on повторить" wait_until 5 all_covered "$origin"
}

# ---- the ways of closing, each in a fresh start

# The close button of openbox's title bar: the rightmost square button in the
# strip above the client area (openbox's standard layout ends with close).
close_button_centre() {
    local window=$1 frame frame_top client_top part x y width height best=-1 centre=
    frame=$(frame_of "$window")
    read -r _ client_top _ _ < <(geometry_of "$window")
    read -r _ frame_top _ _ < <(geometry_of "$frame")
    for part in $(xwindow tree "$frame"); do
        read -r x y width height < <(geometry_of "$part") || continue
        if ((width == height && width >= 8 && width < 40 && y >= frame_top
            && y + height <= client_top && x > best)); then
            best=$x centre="$((x + width / 2)) $((y + height / 2))"
        fi
    done
    echo "$centre"
}

# The title bar's close button is found on the screen; the other ways are the
# shared ones.
close_program() {
    local centre
    [ "$1" = "the title bar's close button" ] || { close_run "$1"; return; }
    centre=$(close_button_centre "$run_win")
    [ -n "$centre" ] || { echo "no close button found in the title bar"; return 1; }
    # shellcheck disable=SC2086  # "X Y"
    xdotool mousemove $centre click 1
}

# ---- a window of the program destroyed by another client

# xdotool's windowclose destroys a window instead of asking it to close. The
# program ends as for a close, whether it is the main window that goes or the
# taskbar entry's: without its application window the program would have no
# entry left to be reached by. WAY is close_run's.
ends_when_its_window_is_destroyed() {
    local way=$1 pid start
    run_start "destroyed-${way// /-}" || { fail "the program shows its window"; return 0; }
    pid=$run_pid
    wait_until 5 has_viewable_taskbar_entry "$pid" || true
    start=$(now_us)
    run_closes close_run "$way"
    echo "note: ended and checked $((($(now_us) - start) / 1000)) ms after the destruction"
    check_eq "no window of the program is left with the window manager" "" "$(client_windows_of "$pid")"
    # first-frame writes its own notes to the same file.
    check_eq "no Qt warning on its stderr" "" "$(grep -v '^first-frame: ' "$run_err" || true)"
}

# ---- a start minimised by the window manager

# An openbox rule starts the main window minimised, as a desktop's rule or session
# may: the program must still put its entry on the taskbar to be restored from, and
# draw its first frame once restored.
starts_minimised_by_a_rule() {
    local rules="$XSESSION_DIR/home/.config/openbox/rc.xml"
    mkdir -p "${rules%/*}"
    sed "s|^<applications>|&<application title=\"$E2E_CAPTION\"><iconic>yes</iconic></application><application title=\"probe\"><iconic>yes</iconic></application>|" \
        /etc/xdg/openbox/rc.xml >"$rules"
    # The rules are read on reconfiguring; a probe window under a rule of its own
    # tells when they have been.
    openbox --reconfigure
    wait_until 10 probe_starts_minimised || { fail "openbox took no rule to start the window minimised"; return 0; }
    other_window_close
    run_launch minimised
    check_that "the taskbar entry comes, minimised" wait_until 10 launched_entry_is_minimised
    check_eq "the main window has drawn no frame meanwhile" "" "$(ff_key window "$run_out")"
    xdotool windowactivate "$(launched_entry)" 2>/dev/null || true
    if run_wait_window 10; then
        pass "activating the entry shows the main window"
        check_that "... with the keyboard focus in it" wait_until 5 focus_is_in "$run_win"
        "$E2E_TOOLS/xclose" --delete "$run_win"
    fi
    run_wait_end || true
    check_eq "the minimised start ends with exit code 0" 0 "$run_exit"
}

# A probe mapped under the old rules is closed, and another one tried.
probe_starts_minimised() {
    other_window_start probe 10x10+1200+900 && window_iconic "$other_window" ||
        { other_window_close; return 1; }
}

# The taskbar entry of the launched run, before its main window has a frame.
launched_entry() {
    local pid
    pid=$(ff_key pid "$run_out")
    [ -z "$pid" ] || taskbar_entries_of "$pid" | head -n 1
}

launched_entry_is_minimised() { window_iconic "$(launched_entry)"; }

scenario "the start" check_that "the program shows its window" run_start main
[ -n "$run_win" ] || { e2e_summary; exit 1; }
origin=$run_origin
scenario "the window's place, kind and size" has_its_place_kind_and_size "$run_win"
scenario "the taskbar entry" has_one_taskbar_entry "$run_win" "$run_pid"
scenario "the cards" every_card_reveals_once "$origin"
scenario "dealing again" enter_and_space_deal_again "$origin"
reveal_card "$origin" 7 || true
scenario "staying on top of another program's window" stays_above_another_window "$run_win" "$origin"
scenario "the focus back after the other window" a_click_brings_the_focus_back "$run_win" "$origin"
scenario "minimising and restoring through the taskbar entry" \
    minimises_and_restores_through_the_entry "$run_win" "$origin" "$run_pid"
scenario "staying on top after minimising and restoring" stays_above_another_window "$run_win" "$origin"
scenario "the first run's end" run_closes close_run WM_DELETE_WINDOW
scenario "closing" closes_each_way run_start close_program \
    "выход" "WM_DELETE_WINDOW" "the title bar's close button" "Alt+F4" "the taskbar entry's close"
scenario "the main window destroyed by another client" ends_when_its_window_is_destroyed XDestroyWindow
scenario "the taskbar entry destroyed by another client" \
    ends_when_its_window_is_destroyed "the taskbar entry's XDestroyWindow"
scenario "starting minimised" starts_minimised_by_a_rule
e2e_summary
