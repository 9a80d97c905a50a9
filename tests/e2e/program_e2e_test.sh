#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a private X server and openbox, driven by real input (XTEST:
# xdotool without --window) and judged by what the screen and the window properties
# show: the kind and place of the window, its one taskbar entry, that it stays on
# top, the cards' verdict colours, dealing again from the keyboard, minimising and
# restoring through the taskbar entry, the five ways of closing it, and a start
# that the window manager makes minimised.
#
#     program_e2e_test.sh PROGRAM TOOLS-DIR
set -euo pipefail

program=${1:?usage: program_e2e_test.sh PROGRAM TOOLS-DIR}
tools=${2:?usage: program_e2e_test.sh PROGRAM TOOLS-DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_begin "$tools" "$program"

# A bus of its own, or every start of the program spawns one that outlives it.
xsession_start --dbus

readonly CLIENT_WIDTH=534 CLIENT_HEIGHT=409

# ---- the board

card_left() { echo $((20 + 70 * (($1 - 1) % 5))); }
card_top() { echo $((96 + 56 * (($1 - 1) / 5))); }

# "R G B" of the inside of card N: below its number, above its bottom edge.
card_colour() {
    "$E2E_TOOLS/xshot" --window "$run_win" --pixel $(($(card_left "$1") + 30)) $(($(card_top "$1") + 30))
}

# The colours of all fifteen cards, one line each.
board_colours() {
    local n args=()
    for n in $(seq 15); do
        args+=(--pixel $(($(card_left "$n") + 30)) $(($(card_top "$n") + 30)))
    done
    "$E2E_TOOLS/xshot" --window "$run_win" "${args[@]}"
}

colour_name() {
    case $1 in
        "$WHITE") echo covered ;;
        "$DIVISIBLE" | "$NOT_DIVISIBLE") echo revealed ;;
        *) echo "other ($1)" ;;
    esac
}

board_states() {
    local line
    board_colours | while IFS= read -r line; do colour_name "$line"; done | paste -sd' '
}

ALL_COVERED=$(printf 'covered %.0s' $(seq 15) | sed 's/ $//')
readonly ALL_COVERED

all_covered() {
    [ "$(board_states)" = "$ALL_COVERED" ]
}

card_revealed() {
    [ "$(colour_name "$(card_colour "$1")")" = revealed ]
}

# Reveals card N with a press at one of its corners (the card's box ends there) and
# waits for its colour.
reveal_card() {
    local n=$1 button=${2:-1} corner=${3:-0} dx dy
    dx=$(( (corner % 2) * 59 ))
    dy=$(( (corner / 2) * 36 ))
    click_client $(($(card_left "$n") + dx)) $(($(card_top "$n") + dy)) "$button"
    wait_until 5 card_revealed "$n"
}

# Puts up another program's window over the whole main window, activates and
# raises it: the main window must still be seen, drawn, above it.
stays_on_top_of_another_window() {
    local cover_pid cover_window=
    "$E2E_TOOLS/colorwindow" --name cover --geometry 700x500+100+30 --color 0000ff \
        >"$E2E_WORK/cover.out" 2>&1 &
    cover_pid=$!
    e2e_children+=("$cover_pid")
    _find_cover() {
        cover_window=$(client_windows_of "$cover_pid" | head -n 1)
        [ -n "$cover_window" ]
    }
    if ! wait_until 10 _find_cover; then
        fail "the other window did not come up"
        return 0
    fi
    xdotool windowactivate "$cover_window" 2>/dev/null || true
    xdotool windowraise "$cover_window" 2>/dev/null || true
    check_that "another window is activated" \
        wait_until 5 eval 'same_window "$(active_window)" "$cover_window"'
    check_that "... and drawn beside the main window" \
        wait_until 5 eval '[ "$("$E2E_TOOLS/xshot" --pixel 700 300)" = "0 0 255" ]'
    local seen
    seen=$("$E2E_TOOLS/xshot" --pixel $((origin_x + 5)) $((origin_y + 5)) \
        --pixel $((origin_x + 500)) $((origin_y + 200)) | paste -sd' ')
    check_eq "the main window stays above it (two white pixels of its client area)" \
        "$WHITE $WHITE" "$seen"
    if [ "$seen" != "$WHITE $WHITE" ]; then
        echo "note: main window $run_win, other window $cover_window"
        echo "note: $(xprop -root _NET_CLIENT_LIST_STACKING)"
        echo "note: main window's $(xprop -id "$run_win" _NET_WM_STATE)"
    fi
    check_eq "... and its cards are seen, each covered or revealed" "" \
        "$(board_states | tr ' ' '\n' | grep -v -x -e covered -e revealed | paste -sd' ')"
    "$E2E_TOOLS/xclose" --delete "$cover_window"
    wait "$cover_pid" 2>/dev/null || true
}

# ---- one run: window, taskbar entry, board, keyboard, minimising, staying on top

run_start main || { fail "the program shows its window"; e2e_summary; exit 1; }
pass "the program shows its window"
read -r origin_x origin_y client_w client_h < <(geometry_of "$run_win")

echo "== the window"
check_eq "client area 534 x 409" "534 409" "$client_w $client_h"
check_eq "the frame around it at (120, 40), by the window manager's frame extents" "120 40" \
    "$(frame_corner_of "$run_win")"
frame=$(frame_of "$run_win")
read -r frame_x frame_y _ _ < <(geometry_of "$frame")
check_eq "the frame's outer top-left corner at (120, 40)" "120 40" "$frame_x $frame_y"
check_that "_NET_WM_STATE has ABOVE" has_atom "$run_win" _NET_WM_STATE _NET_WM_STATE_ABOVE
check_that "_NET_WM_STATE has SKIP_TASKBAR" has_atom "$run_win" _NET_WM_STATE _NET_WM_STATE_SKIP_TASKBAR
check_eq "window type UTILITY first" _NET_WM_WINDOW_TYPE_UTILITY \
    "$(xprop -id "$run_win" -notype _NET_WM_WINDOW_TYPE | sed -e 's/.*= //' -e 's/,.*//')"
hints=$(xprop -id "$run_win" WM_NORMAL_HINTS)
check_eq "fixed size: minimum 534 by 409" "$CLIENT_WIDTH by $CLIENT_HEIGHT" \
    "$(sed -n 's/.*minimum size: //p' <<<"$hints")"
check_eq "fixed size: maximum 534 by 409" "$CLIENT_WIDTH by $CLIENT_HEIGHT" \
    "$(sed -n 's/.*maximum size: //p' <<<"$hints")"
check_eq "the caption" "_NET_WM_NAME = \"$E2E_CAPTION\"" "$(xprop -id "$run_win" -notype _NET_WM_NAME)"
wait_until 5 focus_is_in "$run_win" || true
check_that "the window is active" same_window "$(active_window)" "$run_win"
check_that "the keyboard focus is in the window" focus_is_in "$run_win"

echo "== the taskbar entry"
wait_until 5 has_viewable_taskbar_entry "$run_pid" || true
entries=$(taskbar_entries_of "$run_pid")
check_eq "exactly one window of the program lacks SKIP_TASKBAR" 1 "$(grep -c . <<<"$entries" || true)"
app_window=$(head -n 1 <<<"$entries")
if [ -n "$app_window" ]; then
    check_eq "it is titled Priznak5" '"Priznak5"' "$(xprop -id "$app_window" -notype WM_NAME | sed 's/.*= //')"
    check_that "it has an icon" test "$(xprop -id "$app_window" -notype _NET_WM_ICON | grep -c 'Icon (')" -ge 1
    check_eq "it is mapped" IsViewable "$(map_state "$app_window")"
    check_eq "its bounding shape is empty" "Window shape extents:  0x0+0+0" \
        "$(xwininfo -id "$app_window" -shape | sed -n 's/^ *\(Window shape extents:.*\)/\1/p')"
    read -r app_x app_y _ _ < <(geometry_of "$app_window")
    check_eq "the screen shows the black root where it lies" "0 0 0" \
        "$("$E2E_TOOLS/xshot" --pixel "$app_x" "$app_y")"
    check_that "the main window is transient for it" same_window \
        "$(xprop -id "$run_win" WM_TRANSIENT_FOR | sed 's/.*# //')" "$app_window"
    check_that "the main window stays active once the entry is there" \
        same_window "$(active_window)" "$run_win"
    check_that "the keyboard focus stays in the main window" focus_is_in "$run_win"
else
    fail "no taskbar entry to look at"
fi

echo "== the cards"
check_eq "at the start every card is covered (white inside)" "$ALL_COVERED" "$(board_states)"
# Presses just outside card 1's box (right of it) and card 2's (left of it) reach no
# card; the press on card 3 after them shows when they have been handled.
click_client 80 110
click_client 89 110
reveal_card 3 1 0 || true
check_eq "presses in the gap between cards 1 and 2 reveal neither (card 3 pressed after them)" \
    "covered covered revealed" \
    "$(colour_name "$(card_colour 1)") $(colour_name "$(card_colour 2)") $(colour_name "$(card_colour 3)")"
# Every card through a press at one of its four corners, with the left, right and
# middle button in turn. Before the last one, three more presses on card 1, which is
# revealed by then: revealing card 15 afterwards shows they have been handled.
buttons=(1 3 2)
for n in 1 2 4 5 6 7 8 9 10 11 12 13 14 15; do
    if [ "$n" -eq 15 ]; then
        colour_of_1=$(card_colour 1)
        click_client 50 110 3
        click_client 50 110 1
        click_client 50 110 2
    fi
    button=${buttons[$(((n - 1) % 3))]}
    reveal_card "$n" "$button" $(((n - 1) % 4)) || true
    check_eq "card $n, button $button at corner $(((n - 1) % 4)): a verdict colour" revealed \
        "$(colour_name "$(card_colour "$n")")"
done
check_eq "further presses on a revealed card change nothing" "$colour_of_1" "$(card_colour 1)"

echo "== dealing again"
xdotool key Return
check_that "Enter covers every card again" wait_until 5 all_covered
for n in 1 8 15; do reveal_card "$n" || true; done
xdotool key space
check_that "Space covers every card again" wait_until 5 all_covered

echo "== staying on top of another program's window"
reveal_card 7 || true
stays_on_top_of_another_window
# A click, not a pager's activation: the window manager may have handed the focus
# back by itself once the other window was gone, and a taskbar's activation of the
# active program minimises it. The top left corner of the client area holds no card.
click_client 5 5
check_that "clicking the main window again puts the focus back in it" \
    wait_until 5 focus_is_in "$run_win"
xdotool key Return
check_that "... on повторить: Enter deals again" wait_until 5 all_covered

echo "== minimising and restoring through the taskbar entry"
if [ -n "$app_window" ]; then
    check_that "card 5 is revealed before minimising" reveal_card 5
    xdotool windowminimize "$app_window"
    check_that "minimising the taskbar entry hides the main window" \
        wait_until 5 eval '[ "$(map_state "$run_win")" != IsViewable ]'
    xdotool windowactivate "$app_window" 2>/dev/null || true
    check_that "activating it shows the main window again" \
        wait_until 5 eval '[ "$(map_state "$run_win")" = IsViewable ]'
    check_that "... with the keyboard focus in it" wait_until 5 focus_is_in "$run_win"
    # Mapped again, the window repaints what the server exposes a moment later.
    check_that "... and the revealed card still revealed" wait_until 5 card_revealed 5
    xdotool key Return
    check_that "Enter then deals again: the focus is on повторить" wait_until 5 all_covered
    echo "== staying on top after minimising and restoring"
    stays_on_top_of_another_window
else
    fail "no taskbar entry to minimise"
fi

"$E2E_TOOLS/xclose" --delete "$run_win"
run_wait_end || true
check_eq "the first run ends with exit code 0" 0 "$run_exit"
check_eq "no X errors on its stderr" "" "$(x_error_lines "$run_err")"

# ---- the ways of closing, each in a fresh start

# The close button of openbox's title bar: the rightmost square button in the
# strip above the client area (openbox's standard layout ends with close).
close_button_centre() {
    local frame
    frame=$(frame_of "$run_win")
    xwininfo -id "$frame" -tree | awk -v top="$frame_y" -v client_top="$origin_y" '
        match($0, /[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+/) {
            split(substr($0, RSTART, RLENGTH), f, /[ x+]+/)
            w = f[1]; h = f[2]; ax = f[5]; ay = f[6]
            if (w == h && w >= 8 && w < 40 && ay >= top && ay + h <= client_top && ax > best) {
                best = ax; cx = ax + int(w / 2); cy = ay + int(h / 2)
            }
        }
        END { if (best) print cx, cy }'
}

# The title bar's close button is found on the screen; the other ways are the
# shared ones.
close_program() {
    if [ "$1" = "the title bar's close button" ]; then
        local centre
        centre=$(close_button_centre)
        [ -n "$centre" ] || { echo "no close button found in the title bar"; return 1; }
        # shellcheck disable=SC2086
        xdotool mousemove $centre click 1
    else
        close_by "$1"
    fi
}

echo "== closing"
for way in "выход" "WM_DELETE_WINDOW" "the title bar's close button" "Alt+F4" "the taskbar entry's close"; do
    run_start "close-${way// /-}" || { fail "$way: the program shows its window"; continue; }
    read -r origin_x origin_y _ _ < <(geometry_of "$run_win")
    read -r frame_x frame_y _ _ < <(geometry_of "$(frame_of "$run_win")")
    if close_program "$way"; then
        run_wait_end || true
        check_eq "$way ends the program with exit code 0" 0 "$run_exit"
    else
        run_wait_end 0 || true
        fail "$way could not be used"
    fi
    check_eq "$way: no process of the program is left" "" "$(program_leftovers)"
    check_eq "$way: no X errors on its stderr" "" "$(x_error_lines "$run_err")"
done

# ---- a start minimised by the window manager

# openbox's rule for the main window starts it minimised, as a desktop's rule or
# session may: the program must still put its entry on the taskbar to be restored
# from, and draws its first frame once restored.
echo "== starting minimised"
minimised_entry=
_entry_minimised() {
    local pid
    pid=$(ff_key pid "$run_out")
    [ -n "$pid" ] || return 1
    minimised_entry=$(taskbar_entries_of "$pid" | head -n 1)
    [ -n "$minimised_entry" ] &&
        [[ "$(xprop -id "$minimised_entry" WM_STATE 2>/dev/null)" == *"window state: Iconic"* ]]
}
# The rule is read on reconfiguring; a probe window under a rule of its own tells
# when it has been.
rules="$XSESSION_DIR/home/.config/openbox/rc.xml"
mkdir -p "${rules%/*}"
sed "s|^<applications>|&<application title=\"$E2E_CAPTION\"><iconic>yes</iconic></application><application title=\"probe\"><iconic>yes</iconic></application>|" \
    /etc/xdg/openbox/rc.xml >"$rules"
openbox --reconfigure
probe_pid=
probe_window=
_probe_minimised() {
    _xsession_alive "$probe_pid" ||
        { "$E2E_TOOLS/colorwindow" --name probe --geometry 10x10+1200+900 >/dev/null 2>&1 &
          probe_pid=$!; e2e_children+=("$probe_pid"); }
    probe_window=$(client_windows_of "$probe_pid" | head -n 1)
    [ -n "$probe_window" ] && [[ "$(xprop -id "$probe_window" WM_STATE)" == *"window state: Iconic"* ]] && return 0
    # Mapped under the old rules: another one, under the new ones.
    [ -z "$probe_window" ] || { "$E2E_TOOLS/xclose" --delete "$probe_window"; wait "$probe_pid" 2>/dev/null || true; }
    return 1
}
if wait_until 10 _probe_minimised; then
    "$E2E_TOOLS/xclose" --delete "$probe_window"
    wait "$probe_pid" 2>/dev/null || true
    run_launch minimised
    check_that "the taskbar entry comes, minimised" wait_until 10 _entry_minimised
    check_eq "the main window has drawn no frame meanwhile" "" "$(ff_key window "$run_out")"
    [ -z "$minimised_entry" ] || xdotool windowactivate "$minimised_entry" 2>/dev/null || true
    if run_wait_window 10; then
        pass "activating the entry shows the main window"
        check_that "... with the keyboard focus in it" wait_until 5 focus_is_in "$run_win"
        "$E2E_TOOLS/xclose" --delete "$run_win"
    fi
    run_wait_end || true
    check_eq "the minimised start ends with exit code 0" 0 "$run_exit"
else
    fail "openbox took no rule to start the window minimised"
fi

e2e_summary
