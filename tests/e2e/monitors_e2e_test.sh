#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on two monitors of one X screen whose pixel ratios differ (Qt's
# QT_SCREEN_SCALE_FACTORS), under one window manager or none. Moved onto the other
# monitor, it is the designed window at that monitor's ratio: its client area and
# the fixed size it asks the window manager for are the designed 534 x 409 in that
# ratio's device pixels, and its picture is the one the window has when it starts
# there, which shrunk to the designed size matches the window at ratio 1 (the
# dealt numbers aside). Grown past the monitor's edge, it is fitted onto it; it
# never flips between the two sizes at the border, neither moved there nor
# dragged there by its caption bar under the window manager's own move and
# held still. Where the monitors' logical densities differ too, it is laid out
# again for the other one.
#
#     monitors_e2e_test.sh PROGRAM TOOLS-DIR WINDOWPICTURE WINDOW-MANAGER|none
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
e2e_arguments "PROGRAM TOOLS-DIR WINDOWPICTURE WINDOW-MANAGER|none" "$@"
e2e_init "$2" "$1"
windowpicture=$3 wm=$4

# Two monitors of 1280 x 1024 at 96 per inch side by side: L on the left, R on
# the right.
XSESSION_SCREEN=2560x1024x24 xsession_start --dbus --wm "$wm"
xrandr --setmonitor L 1280/338x1024/271+0+0 screen >/dev/null
xrandr --setmonitor R 1280/338x1024/271+1280+0 none >/dev/null
[ "$wm" = none ] || wm_manages_windows
unset QT_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
# Each monitor's box, and a place on it for the frame's corner.
readonly L_BOX="0 0 1280 1024" R_BOX="1280 0 1280 1024" ON_L="120 40" ON_R="1400 40"

# "CLIENT MIN MAX" of the designed window scaled by SCALE.
designed_at() {
    local size="$((534 * $1))x$((409 * $1))"
    echo "$size $size $size"
}

is_designed_at() { [ "$(size_and_hints_of "$1")" = "$(designed_at "$2")" ]; }

# The window's frame lies in the box "X Y WIDTH HEIGHT".
frame_within() {
    local x y width height left top right bottom
    read -r x y width height < <(frame_box_of "$1")
    read -r left top right bottom <<<"$2"
    ((x >= left && y >= top && x + width <= left + right && y + height <= top + bottom))
}

settled_on() { is_designed_at "$1" "$2" && frame_within "$1" "$3"; }

# The window's client area as the screen shows it, into NAME.png.
shot() { "$E2E_TOOLS/xshot" --window "$1" "$E2E_WORK/$2.png"; }

# The picture NAME matches the picture REFERENCE: alike outside the dealt
# numbers, once shrunk to REFERENCE's size.
pictures_match() { "$windowpicture" compare "$E2E_WORK/$2.png" "$E2E_WORK/$1.png" >/dev/null; }

# The client area of WINDOW matches the picture REFERENCE; the screen's picture
# is kept as NAME.
shows_like() { shot "$1" "$2" && pictures_match "$2" "$3"; }

# Starts the program with the monitors' ratios RATIOS ("1;2": L at 1, R at 2), and
# the settings VARIABLE=VALUE..., checks that it is the designed window scaled by
# SCALE, and keeps the picture of its first frame as NAME.
starts_with_ratios() {
    local ratios=$1 name=$2 scale=$3
    shift 3
    E2E_PROGRAM_ENV=("QT_SCREEN_SCALE_FACTORS=$ratios" "$@")
    check_that "the program shows its window" run_start "$name"
    [ -n "$run_win" ] || return 0
    check_eq "it starts on L as the designed window scaled by $scale" "$(designed_at "$scale")" \
        "$(size_and_hints_of "$run_win")"
    wait_until 5 shot "$run_win" "$name" || fail "no picture of the window"
}

# Moves the frame to CORNER ("X Y") on the monitor with the box MONITOR, and
# checks the window there, the designed one scaled by SCALE, against the
# pictures REFERENCE... (kept as NAME).
moved_onto() {
    local monitor=$1 corner=$2 scale=$3 name=$4 reference
    shift 4
    # shellcheck disable=SC2086  # "X Y"
    xdotool windowmove "$run_win" $corner
    wait_until 5 settled_on "$run_win" "$scale" "$monitor" || true
    check_eq "client area and fixed size scaled by $scale" "$(designed_at "$scale")" \
        "$(size_and_hints_of "$run_win")"
    check_that "its frame lies on that monitor" frame_within "$run_win" "$monitor"
    # Where the size was right before the move already, the program's answer
    # to it comes later.
    check_that "... and both stay so" keeps_holding 300 settled_on "$run_win" "$scale" "$monitor"
    for reference in "$@"; do
        check_that "it looks like $reference" wait_until 5 shows_like "$run_win" "$name" "$reference"
    done
}

# The client area's centre, by which Qt tells the monitor a window is on, lies
# in the box "X Y WIDTH HEIGHT".
centre_within() {
    local x y width height left top right bottom
    read -r x y width height < <(geometry_of "$1")
    read -r left top right bottom <<<"$2"
    x=$((x + width / 2)) y=$((y + height / 2))
    ((x >= left && y >= top && x < left + right && y < top + bottom))
}

settled_at() { is_designed_at "$1" "$2" && centre_within "$1" "$3"; }

# Moved from the monitor of ratio 1 on the right to where its centre is just on
# the monitor of ratio 2 on the left: grown to the right there, it would have
# its centre back on the first one, and shrink again.
moved_across_the_border() {
    xdotool windowmove "$run_win" 1000 40
    check_that "it grows to ratio 2 with its centre on that monitor" \
        wait_until 5 settled_at "$run_win" 2 "$L_BOX"
    check_that "... and stays so" keeps_holding 500 settled_at "$run_win" 2 "$L_BOX"
}

# Moved onto the monitor of ratio 2 near its far edge: grown there, it would
# reach past it, and is fitted onto it.
moved_near_the_far_edge() {
    xdotool windowmove "$run_win" 2000 40
    check_that "it grows to ratio 2 with its frame on that monitor" \
        wait_until 5 settled_on "$run_win" 2 "$R_BOX"
}

# The middle of the window's caption bar, "X Y" on the screen.
caption_point_of() {
    local x y width top
    read -r x y width _ < <(frame_box_of "$1")
    read -r _ _ top _ < <(xwindow frame-extents "$1")
    echo $((x + width / 2)) $((y + top / 2))
}

# sizewatch writes the window's first size and each change of it.
has_written_sizes() { [ -s "$E2E_WORK/sizes.out" ]; }

# How often the window took a size again that it had had before, by the sizes
# in FILE: a window flipping between two sizes does so at every turn.
returns_to_former_sizes() { echo $(($(wc -l <"$1") - $(sort -u "$1" | wc -l))); }

# Moves the frame to CORNER ("X Y") on the monitor with the box FROM, where it
# is the designed window scaled by FROM-SCALE, then drags it by its caption bar
# DX pixels sideways, as a hand does, across the border onto the monitor with
# the box TO, holds it still there for a second, and lets it go. While the
# window manager moves it, the window must not take one monitor's size and
# then the other's again and again; let go, it is the designed window of the
# monitor it is on.
dragged_across() {
    local corner=$1 from_scale=$2 from=$3 dx=$4 scale=$5 to=$6 watcher x y step held
    # shellcheck disable=SC2086  # "X Y"
    xdotool windowmove "$run_win" $corner
    wait_until 5 settled_on "$run_win" "$from_scale" "$from" ||
        { fail "it did not come to the place the drag starts from"; return; }
    "$E2E_TOOLS/sizewatch" "$run_win" >"$E2E_WORK/sizes.out" &
    watcher=$!
    e2e_children+=("$watcher")
    wait_until 5 has_written_sizes || { fail "no size from sizewatch"; return; }
    read -r x y < <(caption_point_of "$run_win")
    xdotool mousemove "$x" "$y" mousedown 1
    for ((step = 1; step <= 10; step++)); do
        xdotool mousemove $((x + dx * step / 10)) "$y"
        sleep 0.05
    done
    sleep 1
    held=$(returns_to_former_sizes "$E2E_WORK/sizes.out")
    xdotool mouseup 1
    check_eq "held across the border, it does not flip between its sizes" 0 "$held"
    check_that "let go, it is scaled by $scale with its frame on that monitor" \
        wait_until 5 settled_on "$run_win" "$scale" "$to"
    check_that "... and stays so" keeps_holding 500 settled_on "$run_win" "$scale" "$to"
    check_eq "from the press until it settled, it took no former size again" 0 \
        "$(returns_to_former_sizes "$E2E_WORK/sizes.out")"
    _xsession_end "$watcher"
}

# A projector unplugged: the monitor the window is on goes away, and Qt gives
# the window the one left, while it still stands where the other one was.
monitor_unplugged() {
    xrandr --delmonitor R >/dev/null
    check_that "the window comes wholly onto the monitor left" \
        wait_until 5 settled_on "$run_win" 1 "$L_BOX"
    xrandr --setmonitor R 1280/338x1024/271+1280+0 none >/dev/null
}

ends() { run_closes close_run WM_DELETE_WINDOW; }

scenario "$wm: starts on a monitor of ratio 1" starts_with_ratios "1;2" designed 1
[ -n "$run_win" ] || { e2e_summary; exit 1; }
scenario "$wm: moved onto the monitor of ratio 2" moved_onto "$R_BOX" "$ON_R" 2 moved-to-2 designed
scenario "$wm: moved back onto the monitor of ratio 1" moved_onto "$L_BOX" "$ON_L" 1 back-to-1 designed
scenario "$wm: moved near the far edge of the monitor of ratio 2" moved_near_the_far_edge
# The window manager's move keeps the window where the pointer holds it: held
# still where its centre has just crossed the border, grown from its top-left
# corner it still has its centre on the monitor of ratio 2.
[ "$wm" = none ] || scenario "$wm: dragged by its caption onto the monitor of ratio 2" \
    dragged_across "$ON_L" 1 "$L_BOX" 1000 2 "$R_BOX"
scenario "$wm: the end of the first run" ends
scenario "$wm: starts on a monitor of ratio 2" starts_with_ratios "2;1" started-at-2 2
scenario "$wm: moved there, it is the window started there" check_that "the pictures match" \
    pictures_match moved-to-2 started-at-2
scenario "$wm: moved onto the monitor of ratio 1" moved_onto "$R_BOX" "$ON_R" 1 moved-to-1 designed
scenario "$wm: moved across the border to ratio 2" moved_across_the_border
# ... shrunk to ratio 1 there, or grown to ratio 2 from the other side, where
# the window manager's move holds its top-left corner, it would have its centre
# back on the monitor it came from.
[ "$wm" = none ] || scenario "$wm: dragged by its caption onto the monitor of ratio 1" \
    dragged_across "$ON_L" 2 "$L_BOX" 700 1 "$R_BOX"
[ "$wm" = none ] || scenario "$wm: dragged by its caption back onto the monitor of ratio 2" \
    dragged_across "$ON_R" 1 "$R_BOX" -500 2 "$L_BOX"
scenario "$wm: the end of the second run" ends
scenario "$wm: starts on two monitors of ratio 1" starts_with_ratios "1;1" both-at-1 1
scenario "$wm: moved onto the right one" moved_onto "$R_BOX" "$ON_R" 1 moved-right designed
scenario "$wm: the right one unplugged" monitor_unplugged
scenario "$wm: the end of the third run" ends
# With Qt's scaling turned off, Qt takes a density of 192 per inch as logical on
# L (the layout scaled by 2 at ratio 1) and as ratio 2 at 96 per inch on R (the
# layout as designed): the window is the same on both.
echo 'Xft.dpi: 192' | xrdb -nocpp -merge
scenario "$wm: starts on a monitor of logical density 192" \
    starts_with_ratios "1;2" density-192 2 QT_ENABLE_HIGHDPI_SCALING=0
scenario "$wm: moved onto the monitor of ratio 2 at 96 per inch" \
    moved_onto "$R_BOX" "$ON_R" 2 density-96-ratio-2 density-192 designed
scenario "$wm: the end of the fourth run" ends
[ -z "${E2E_KEEP_PICTURES:-}" ] || cp "$E2E_WORK"/*.png "$E2E_KEEP_PICTURES"/
e2e_summary
