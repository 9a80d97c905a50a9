#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's main promises as a window under one window manager from Debian, driven
# by real input (XTEST): one taskbar entry and nothing else of it seen, the frame at
# (120, 40) and of fixed size, above another program's window, a card press reveals,
# Alt+Tab goes back and forth between it and another window, and every way of closing
# ends it with exit code 0.
#
#     desktops_e2e_test.sh PROGRAM TOOLS-DIR WINDOW-MANAGER
#
# With E2E_HIDE_SHAPE=LIBRARY the program runs with that library preloaded (the test
# build's shim that hides the SHAPE extension from it).
set -euo pipefail

usage="usage: desktops_e2e_test.sh PROGRAM TOOLS-DIR WINDOW-MANAGER"
program=${1:?$usage}
tools=${2:?$usage}
wm=${3:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)

# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_begin "$tools" "$program"

if [ -n "${E2E_HIDE_SHAPE:-}" ]; then
    # AddressSanitizer wants to be loaded first, and takes the shim ahead of it.
    E2E_PROGRAM_ENV+=("LD_PRELOAD=$E2E_HIDE_SHAPE${LD_PRELOAD:+:$LD_PRELOAD}"
        "ASAN_OPTIONS=verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}")
    echo "== $wm, the program without the SHAPE extension"
else
    echo "== $wm"
fi

xsession_start --dbus --wm "$wm"
# The first key through XTEST switches the server's keyboard to XTEST's, and mutter
# then takes its key grabs anew: an Alt+Tab pressed meanwhile reaches no one. One
# harmless key now moves that switch to before the checks.
xdotool key shift
wm_manages_windows

# Read from what the program drew, not from the screen: under load mutter can miss
# a window's later damage until something else makes it repaint the window (it
# takes new damage reports only once it repaints), and would show the press late.
card_1_colour() {
    "$E2E_TOOLS/xshot" --window "$run_win" --drawn --pixel 50 126
}

# The program's windows other than the main window that the screen could show.
stray_windows() {
    local window shape
    for window in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        [ "$(window_pid "$window")" = "$run_pid" ] || continue
        same_window "$window" "$run_win" && continue
        [ "$(map_state "$window")" = IsViewable ] || continue
        shape=$(xwininfo -id "$window" -shape | sed -n 's/^ *Window shape extents: *//p')
        [ "$shape" = "0x0+0+0" ] && continue
        echo "$window"
    done
    return 0
}

# Windows the window manager manages that are neither the program's nor the other
# window: a window the session itself put up would join Alt+Tab's list.
foreign_clients() {
    local window pid
    for window in $(managed_windows); do
        pid=$(window_pid "$window")
        [ "$pid" = "$run_pid" ] || [ "$pid" = "$other_pid" ] || echo "$window"
    done
    return 0
}

focus_in_main() { focus_is_in "$run_win"; }
other_is_active() { same_window "$(active_window)" "$other_window"; }

run_start main || { fail "$wm: the program shows its window"; e2e_summary; exit 1; }
pass "$wm: the program shows its window"
read -r origin_x origin_y client_w client_h < <(geometry_of "$run_win")

wait_until 5 has_viewable_taskbar_entry "$run_pid" || true
entries=$(taskbar_entries_of "$run_pid")
check_eq "$wm: one window of the program is on the taskbar" 1 "$(grep -c . <<<"$entries" || true)"
if [ -n "${E2E_HIDE_SHAPE:-}" ]; then
    # Nothing can be shown as nothing: the main window is the entry itself.
    check_that "$wm: it is the main window" same_window "$entries" "$run_win"
else
    check_that "$wm: the main window is not" has_atom "$run_win" _NET_WM_STATE _NET_WM_STATE_SKIP_TASKBAR
    # A user time of 0 asks the window manager not to activate a window it maps;
    # Qt keeps it on a window of its own where the window manager reads it there.
    time_window=$(xprop -id "$entries" -notype _NET_WM_USER_TIME_WINDOW | sed -n 's/.*# //p')
    check_eq "$wm: the entry's window comes without taking the focus" 0 \
        "$(xprop -id "${time_window:-$entries}" -notype _NET_WM_USER_TIME | sed 's/.*= //')"
fi
check_that "$wm: the main window keeps the focus once the entry is there" focus_in_main
check_eq "$wm: nothing else of the program can be seen" "" "$(stray_windows | paste -sd' ')"
check_eq "$wm: the frame's outer top-left corner at (120, 40)" "120 40" "$(frame_corner_of "$run_win")"
hints=$(xprop -id "$run_win" WM_NORMAL_HINTS)
check_eq "$wm: fixed size 534 x 409 (client, minimum, maximum)" "534x409 534 by 409 534 by 409" \
    "${client_w}x$client_h $(sed -n 's/.*minimum size: //p' <<<"$hints") $(sed -n 's/.*maximum size: //p' <<<"$hints")"
wm_class=$(xprop -id "$run_win" -notype WM_CLASS | sed 's/.*= //')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$top/assets/linux/ru.priznak5.drill.desktop")
check_eq "$wm: WM_CLASS's class is the desktop entry's StartupWMClass" "\"$startup_class\"" "${wm_class##*, }"

click_client 30 110
check_that "$wm: a card press reveals the card" \
    wait_until 5 eval '[ "$(card_1_colour)" != "$WHITE" ]'

# A taskbar's click asks the window manager to activate the entry's window, as a pager,
# with the click's time (tools/xactivate). While the program is active that
# minimises it; the next click shows it again. icewm and mutter give the entry's window the focus
# first, and the program hands it on to the main window, which can undo the
# minimising: there the check would only tell how the race went.
# A compositing window manager (mutter) keeps a minimised window mapped.
main_hidden() {
    [ "$(map_state "$run_win")" != IsViewable ] || has_atom "$run_win" _NET_WM_STATE _NET_WM_STATE_HIDDEN
}
if [ -z "${E2E_HIDE_SHAPE:-}" ] && [ -n "$entries" ] && [ "$wm" != icewm ] && [ "$wm" != mutter ]; then
    # A click makes sure the program is the active one (top left: no card there).
    click_client 5 5
    wait_until 5 focus_in_main || true
    "$E2E_TOOLS/xactivate" "$run_win" --click "$entries" >/dev/null || true
    check_that "$wm: a taskbar's activation of the entry minimises the active program" \
        wait_until 5 main_hidden
    "$E2E_TOOLS/xactivate" "$run_win" --click "$entries" >/dev/null || true
    check_that "$wm: ... and the next one shows it again, with the focus in it" \
        wait_until 5 focus_in_main
fi

# Another program's window over the whole main window, made active.
"$E2E_TOOLS/colorwindow" --name other --geometry 700x500+100+30 --color 0000ff \
    >"$E2E_WORK/other.out" 2>&1 &
other_pid=$!
e2e_children+=("$other_pid")
other_window=
_find_other() {
    other_window=$(client_windows_of "$other_pid" | head -n 1)
    [ -n "$other_window" ]
}
if wait_until 10 _find_other; then
    xdotool windowactivate "$other_window" 2>/dev/null || true
    wait_until 5 other_is_active || true
    check_that "$wm: the later window is active" other_is_active
    check_eq "$wm: the desktop has no window but the program's and the other one" "" "$(foreign_clients | paste -sd' ')"
    wait_until 5 eval '[ "$("$E2E_TOOLS/xshot" --pixel 750 450)" = "0 0 255" ]' || true
    check_eq "$wm: the main window stays above it" "$WHITE $WHITE" \
        "$("$E2E_TOOLS/xshot" --pixel $((origin_x + 5)) $((origin_y + 5)) \
            --pixel $((origin_x + 500)) $((origin_y + 200)) | paste -sd' ')"
    # Alt+Tab must go back and forth, whatever the window manager lists. mutter
    # only reaches the drill: it lists the entry's window, and focuses that window
    # itself, since it hands a window's focus on to a modal dialog only, not to a
    # utility window; the entry's window is then the one used last, and every
    # later Alt+Tab comes back to it.
    presses="main other main" what="alternates"
    [ "$wm" != mutter ] || presses="main" what="reaches the drill"
    alternation=
    for expected in $presses; do
        xdotool key alt+Tab
        if [ "$expected" = main ]; then
            wait_until 3 focus_in_main && alternation+="main " || alternation+="other "
        else
            wait_until 3 other_is_active && alternation+="other " || alternation+="main "
        fi
    done
    check_eq "$wm: Alt+Tab from the other window $what" "$presses" "${alternation% }"
    "$E2E_TOOLS/xclose" --delete "$other_window"
    wait "$other_pid" 2>/dev/null || true
else
    fail "$wm: the other window did not come up"
fi

"$E2E_TOOLS/xclose" --delete "$run_win"
run_wait_end || true
check_eq "$wm: WM_DELETE_WINDOW ends the program with exit code 0" 0 "$run_exit"
check_eq "$wm: no X errors on its stderr" "" "$(x_error_lines "$run_err")"

for way in "выход" "Alt+F4" "the taskbar entry's close"; do
    run_start "close-${way// /-}" || { fail "$wm, $way: the program shows its window"; continue; }
    read -r origin_x origin_y _ _ < <(geometry_of "$run_win")
    if close_by "$way"; then
        run_wait_end || true
        check_eq "$wm: $way ends the program with exit code 0" 0 "$run_exit"
    else
        run_wait_end 0 || true
        fail "$wm: $way could not be used"
    fi
done
check_eq "$wm: no process of the program is left" "" "$(program_leftovers)"

e2e_summary
