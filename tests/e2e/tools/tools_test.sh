#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The end-to-end tools against windows whose pixels and ending are known: what
# first-frame reports for a window that is drawn, for a program that ends first and
# for a window that never comes; what xshot reads on the screen; which sizes
# sizewatch writes; what xwindow reads of windows and of the window manager; and
# that xclose's two ways of closing end a program that honours WM_DELETE_WINDOW.
#
#     tools_test.sh TOOLS-DIR
# shellcheck source=../opening.sh
source "$(dirname "${BASH_SOURCE[0]}")/../opening.sh"
e2e_arguments "TOOLS-DIR" "$@"
tools=$1
E2E_TOOLS=$(cd "$tools" && pwd)
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tools-test.XXXXXX")
work=$E2E_WORK
kept_pids=()
end_kept() {
    local pid
    for pid in "${kept_pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
e2e_at_exit end_kept

# Starts colorwindow under first-frame --keep and waits for its first frame;
# sets kept_window, kept_pid and kept_out (first-frame's output, a plain file:
# it flushes every line).
start_kept() {
    local name=$1
    shift
    kept_out="$work/$name.out"
    "$tools/first-frame" --keep --timeout 20 --name "$name" -- \
        "$tools/colorwindow" --name "$name" "$@" >"$kept_out" &
    kept_pid=$!
    kept_pids+=("$kept_pid")
    kept_window=
    while [ -z "$kept_window" ] && kill -0 "$kept_pid" 2>/dev/null; do
        sleep 0.05
        kept_window=$(ff_key window "$kept_out")
    done
}

# Waits for a kept first-frame to end; its exit status goes to ended_status.
wait_ended() {
    ended_status=0
    wait "$1" || ended_status=$?
}

png_size() {
    # Width and height from the PNG's IHDR chunk.
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

xsession_start

echo "== first-frame"
status=0
"$tools/first-frame" --close --name drawn -- \
    "$tools/colorwindow" --name drawn --geometry 100x80+10+10 >"$work/drawn.out" || status=$?
check_eq "a drawn window: first-frame succeeds" 0 "$status"
check_eq "a drawn window: a time is reported" yes "$( [[ $(ff_key first_frame_us "$work/drawn.out") =~ ^[0-9]+$ ]] && echo yes || echo no)"
check_eq "a drawn window: peak memory is reported" yes "$( [[ $(ff_key max_rss_kib "$work/drawn.out") =~ ^[1-9][0-9]*$ ]] && echo yes || echo no)"
check_eq "--close: the window manager's close ends it with code 0" 0 "$(ff_key exit_code "$work/drawn.out")"

status=0
"$tools/first-frame" -- "$tools/colorwindow" --no-such-option >"$work/early.out" 2>/dev/null || status=$?
check_eq "a program that ends first: first-frame fails" 1 "$status"
check_eq "a program that ends first: its exit code is reported" 2 "$(ff_key exit_code "$work/early.out")"

status=0
"$tools/first-frame" --timeout 1 --name "never shown" -- \
    "$tools/colorwindow" --name other >"$work/never.out" 2>/dev/null || status=$?
check_eq "a window that never comes: first-frame gives up" 1 "$status"
check_eq "a window that never comes: the program is ended by SIGTERM" 15 "$(ff_key term_signal "$work/never.out")"

echo "== xshot"
start_kept red --geometry 300x200+100+100 --color ff0000
red_window=$kept_window red_out=$kept_out red_pid=$kept_pid
check_eq "the red window was drawn" yes "$( [ -n "$red_window" ] && echo yes || echo no)"
check_eq "a pixel of the window" "255 0 0" "$("$tools/xshot" --window "$red_window" --pixel 5 5)"
check_eq "pixels of the screen, inside and outside the window" $'255 0 0\n0 0 0' \
    "$("$tools/xshot" --pixel 399 299 --pixel 1279 1023)"

start_kept blue --geometry 100x100+350+250 --color 0000ff
blue_window=$kept_window blue_out=$kept_out blue_pid=$kept_pid
check_eq "the window read is what the screen shows: blue covers red" $'0 0 255\n255 0 0' \
    "$("$tools/xshot" --window "$red_window" --pixel 299 199 --pixel 200 100)"

"$tools/xshot" --window "$red_window" "$work/red.png"
check_eq "a window's picture has its size" 300x200 "$(png_size "$work/red.png")"
"$tools/xshot" --window "$red_window" --frame "$work/frame.png"
frame_size=$(png_size "$work/frame.png")
check_eq "the frame's picture is larger than the window" yes \
    "$(awk -v s="$frame_size" 'BEGIN { split(s, d, "x"); print (d[1] > 300 && d[2] > 200) ? "yes" : "no" }')"
"$tools/xshot" --window "$red_window" --drawn "$work/drawn.png"
check_eq "what a window drew has the window's size" 300x200 "$(png_size "$work/drawn.png")"
check_eq "a pixel the window drew" "255 0 0" "$("$tools/xshot" --window "$red_window" --drawn --pixel 5 5)"
status=0
"$tools/xshot" --drawn --pixel 5 5 >/dev/null 2>&1 || status=$?
check_eq "--drawn without a window is refused" 2 "$status"
"$tools/xshot" "$work/screen.png"
check_eq "the screen's picture has the screen's size" 1280x1024 "$(png_size "$work/screen.png")"
"$tools/xshot" --rect 100 100 10 20 "$work/rect.png"
check_eq "a rectangle's picture has its size" 10x20 "$(png_size "$work/rect.png")"

echo "== sizewatch"
"$tools/sizewatch" "$red_window" >"$work/sizes.out" &
sizewatch_pid=$!
kept_pids+=("$sizewatch_pid")
sizes_are() { [ "$(paste -sd' ' "$work/sizes.out")" = "$1" ]; }
check_that "it writes the window's size first" wait_until 5 sizes_are 300x200
xdotool windowsize "$red_window" 320 240
xdotool windowmove "$red_window" 120 110
xdotool windowsize "$red_window" 250 150
check_that "then each new size, and nothing for a move" wait_until 5 sizes_are "300x200 320x240 250x150"

echo "== xwindow"
read -r x y width height < <(xwindow geometry "$red_window")
check_eq "a window's size" "250 150" "$width $height"
check_eq "its place on the screen: red at its corner" "255 0 0" "$("$tools/xshot" --pixel "$x" "$y")"
check_that "... and its frame just outside" test "$("$tools/xshot" --pixel $((x - 1)) $((y - 1)))" != "255 0 0"
read -r left _ top _ < <(xwindow frame-extents "$red_window")
check_that "the window manager gives it a title bar" test "$top" -gt 0
check_eq "the frame's corner is the window's less the frame extents" "$((x - left)) $((y - top))" \
    "$(xwindow geometry "$(xwindow frame "$red_window")" | cut -d' ' -f1,2)"
check_eq "an unshaped window's shape is the window" 250x150+0+0 "$(xwindow shape-extents "$red_window")"
check_eq "a window that asks for no size" "none none" "$(xwindow size-hints "$red_window")"
check_eq "its pid, name and class" "$(ff_key pid "$red_out") red Colorwindow" \
    "$(xwindow pid "$red_window") $(xwindow name "$red_window") $(xwindow class "$red_window")"
check_eq "no window it is transient for" "" "$(xwindow transient-for "$red_window")"
check_eq "both windows are managed" "$red_window $blue_window" \
    "$(xwindow client-list | grep -x -e "$red_window" -e "$blue_window" | paste -sd' ')"
check_eq "found by its name, and no window by a name none has" "$red_window|" \
    "$(xwindow find-by-name red)|$(xwindow find-by-name "no such window")"
windows_of_red=$(xwindow find-by-pid "$(ff_key pid "$red_out")")
check_eq "found by its process: its window, not the other process's" "$red_window" \
    "$(grep -x -e "$red_window" -e "$blue_window" <<<"$windows_of_red")"
check_eq "... and no window of a process that has none" "" "$(xwindow find-by-pid 1)"
status=0
xwindow find-by-pid red 2>/dev/null || status=$?
check_eq "a pid that is no number: exit code 2" 2 "$status"
xdotool windowactivate "$red_window"
check_that "the active window" wait_until 5 is_active "$red_window"
red_status=0 blue_status=0
xwindow focus-in "$red_window" || red_status=$?
xwindow focus-in "$blue_window" || blue_status=$?
check_eq "the focus is in it (exit code 0), not in the other (1)" "0 1" "$red_status $blue_status"
check_that "no state at first" test -z "$(xwindow states "$red_window")"
wmctrl -i -r "$red_window" -b add,above
check_that "a state the window manager sets" wait_until 5 has_state "$red_window" _NET_WM_STATE_ABOVE
check_eq "a shown window" "IsViewable Normal" "$(xwindow map-state "$red_window") $(xwindow wm-state "$red_window")"
xdotool windowminimize "$red_window"
check_that "a minimised window is iconic" wait_until 5 window_iconic "$red_window"
check_eq "... and not mapped" IsUnMapped "$(xwindow map-state "$red_window")"
status=0
xwindow geometry red 2>/dev/null || status=$?
check_eq "no window id: exit code 2" 2 "$status"

echo "== xclose"
"$tools/xclose" "$blue_window"
wait_ended "$blue_pid"
check_eq "_NET_CLOSE_WINDOW ends the program" 0 "$ended_status"
check_eq "... with exit code 0" 0 "$(ff_key exit_code "$blue_out")"
"$tools/xclose" --delete "$red_window"
wait_ended "$red_pid"
check_eq "WM_DELETE_WINDOW ends the program" 0 "$ended_status"
check_eq "... with exit code 0" 0 "$(ff_key exit_code "$red_out")"
check_that "sizewatch ends with the window it watches" wait_until 5 process_ended "$sizewatch_pid"
status=0
xwindow states "$red_window" 2>/dev/null || status=$?
check_eq "xwindow on a window that is gone: exit code 3" 3 "$status"
kept_pids=()

e2e_summary
