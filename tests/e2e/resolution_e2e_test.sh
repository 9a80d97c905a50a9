#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screen changes its size while the drill runs, as when a laptop's display mode
# changes or a projector takes over, under one window manager or none. Once the
# window no longer fits, its frame moves the least needed to fit the screen's
# available area again (on a screen smaller than the frame, to the area's top-left
# corner, as at start); while it fits, it stays where it is, and it does not go back
# when the screen grows again.
#
#     resolution_e2e_test.sh PROGRAM TOOLS-DIR WINDOW-MANAGER|none
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
e2e_arguments "PROGRAM TOOLS-DIR WINDOW-MANAGER|none" "$@"
e2e_init "$2" "$1"
wm=$3

XSESSION_SCREEN=1280x1024x24 xsession_start --dbus --wm "$wm"
[ "$wm" = none ] || wm_manages_windows
# How long the frame must keep its place once it has it, in milliseconds.
readonly SETTLED_MS=500

# Where a frame at START of LENGTH goes along an axis of the screen of SIZE:
# back by what lies past the far edge, but never past the near one.
fitted_start() {
    local start=$1 length=$2 size=$3
    ((start + length <= size)) || start=$((size - length))
    ((start >= 0)) || start=0
    echo "$start"
}

frame_corner_is() { [ "$(frame_box_of "$1" | cut -d' ' -f1,2)" = "$2" ]; }

# The screen becomes WIDTHxHEIGHT; the frame must come to where the least move
# from its place fits it, and stay there.
screen_becomes() {
    local mode=$1 x y width height expected
    read -r x y width height < <(frame_box_of "$run_win")
    expected="$(fitted_start "$x" "$width" "${mode%x*}") $(fitted_start "$y" "$height" "${mode#*x}")"
    screen_mode_set "$mode"
    check_that "the frame goes from ($x, $y) to ($expected)" \
        wait_until 5 frame_corner_is "$run_win" "$expected"
    check_that "... and stays there" keeps_holding "$SETTLED_MS" frame_corner_is "$run_win" "$expected"
}

scenario "$wm: the start" check_that "the program shows its window" run_start main
[ -n "$run_win" ] || { e2e_summary; exit 1; }
scenario "$wm: a netbook's 640 x 480" screen_becomes 640x480
scenario "$wm: a projector's 1024 x 768" screen_becomes 1024x768
scenario "$wm: 400 x 300, smaller than the window" screen_becomes 400x300
scenario "$wm: 1280 x 1024 again" screen_becomes 1280x1024
scenario "$wm: the end" run_closes close_run WM_DELETE_WINDOW
e2e_summary
