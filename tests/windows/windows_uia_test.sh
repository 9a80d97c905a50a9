#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as a screen reader reaches it: runs Priznak5.exe under
# wine in a private X session and reads its window through UI Automation
# from another process (UIAWINDOW), which hands Qt's bridge its first request
# and so turns the program's accessibility on. Then plays a card and a deal
# with the bridge on, reads the window again and closes the program.
#
#     windows_uia_test.sh BUILD-DIR TOOLS-DIR WINE-RUN WINDOWRECT UIAWINDOW
#
# TOOLS-DIR holds the X tools of the Linux build (tests/e2e/tools).
#
# Another process reaches the whole tree under wine 10 (uiatree), but not the
# cards' Invoke and Toggle patterns nor the notifications: those are checked
# in the program's own process (uianotification_test.cpp).
# shellcheck source=wine_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_e2e_lib.sh"
e2e_arguments "BUILD-DIR TOOLS-DIR WINE-RUN WINDOWRECT UIAWINDOW" "$@"
build=$1 tools=$2 wine_run=$3 windowrect=$4 uiawindow=$5

wine_e2e_begin "$tools" "$wine_run" "$(realpath "$build")/wine-prefix-uia"
# What a screen reader learns of the window: a window (UIA_WindowControlTypeId)
# served by Qt's provider for the program's own form, named by its caption.
readonly WINDOW_ELEMENT="control_type=50032
framework_id=Qt
class_name=TForm1
name=$E2E_CAPTION"

xsession_start

# The window's element as another process reads it through UI Automation.
window_element() {
    "$E2E_PROGRAM" "$uiawindow" "$E2E_CAPTION" | tr -d '\r'
}

reads_the_window() {
    check_eq "the window's element, read from another process" "$WINDOW_ELEMENT" "$(window_element)"
}

# The elements below the window as another process walks them (uiatree,
# beside uiawindow): wine 10 reaches their control types and names.
uiatree=$(dirname "$uiawindow")/uiatree.exe
window_tree() {
    "$E2E_PROGRAM" "$uiatree" "$E2E_CAPTION" | tr -d '\r'
}

# The fifteen cards' lines of the tree, in reading order.
card_lines() {
    sed -n '3,17p' <<<"$1"
}

# What a screen reader walks: the task, the owl, fifteen buttons named by
# their numbers, the legend's two words, the group with its two buttons.
reads_the_cards() {
    _tree=$(window_tree)
    check_eq "the window's elements, read from another process, other than the cards" \
        "50020 Выбираем щелчком все числа, которые делятся нацело на 5
50006 сова
50020 верно
50020 неверно
50026 задание
  50000 повторить
  50000 выход" "$(sed '3,17d' <<<"$_tree")"
    check_eq "... and the fifteen cards between the owl and the legend, each a button named by its number" \
        15 "$(card_lines "$_tree" | grep -cE '^50000 [0-9]+$' || true)"
}

# The notifications of a reveal and of a deal now go out through Qt's bridge;
# the deal names the cards anew.
plays_with_the_bridge_on() {
    local origin=$1 before
    before=$(card_lines "$(window_tree)")
    press_reveals_and_enter_deals "$origin"
    check_eq "... and the window's element reads the same" "$WINDOW_ELEMENT" "$(window_element)"
    check_that "... and the deal renames the cards' buttons with the new numbers" \
        test "$(card_lines "$(window_tree)")" != "$before"
    run_closes close_run "выход"
}

scenario "the start" check_that "the program shows its window" \
    wine_run_start run "$build/Priznak5.exe" "$windowrect"
[ -n "$run_win" ] || { e2e_summary; exit 1; }
scenario "the window through UI Automation" reads_the_window
scenario "the cards through UI Automation" reads_the_cards
scenario "a card and a deal with the bridge on" plays_with_the_bridge_on "$run_origin"
e2e_summary
