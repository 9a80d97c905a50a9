# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034  # run_* and E2E_* are read by the scripts
# The set-up the end-to-end tests of the Windows program share, on top of the
# end-to-end library: the X tools of the Linux build, and a wine prefix of the
# test's own, whose wine processes end with the test, set up as a Russian
# Windows PC (russian_pc.sh).
#
#     source wine_e2e_lib.sh
#     wine_e2e_begin TOOLS-DIR WINE-RUN PREFIX-DIR

# shellcheck source=../e2e/opening.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/opening.sh"

wine_e2e_begin() {
    local tools=$1 wine_run=$2 prefix=$3
    if [ ! -x "$tools/xshot" ]; then
        echo "the X tools of the Linux build are missing in $tools: build the dev preset first" >&2
        exit 1
    fi
    e2e_init "$tools" "$wine_run"
    # wine takes its time to end a process.
    E2E_END_SECONDS=15
    # wine's processes of one prefix serve one display.
    export PRIZNAK5_WINEPREFIX=$prefix
    # The program meets the fonts of the PCs it is made for.
    export PRIZNAK5_WINE_RUSSIAN_PC=1
    e2e_at_exit _wine_e2e_end_prefix
}

# wine's own processes of this prefix (wineserver, explorer, services).
_wine_e2e_end_prefix() { WINEPREFIX=$PRIZNAK5_WINEPREFIX wineserver --kill 2>/dev/null; }

# ---- runs of the Windows program

# Starts EXE under wine-run as run NAME and waits for its window and its first
# frame, the white client area. Sets the run (run_win, run_err, ...), run_rects
# (WINDOWRECT's frame= and client= lines: what Windows says of the window) and
# run_origin (the client area's "X Y" on the screen; wine's X window holds the
# whole frame, drawn by wine).
wine_run_start() {
    local name=$1 exe=$2 windowrect=$3
    run_launch_command "$name" "$E2E_PROGRAM" "$exe"
    run_wait_window 40 || return 1
    run_rects=$(windows_rects "$windowrect")
    run_origin=$(sed -n 's/^client=\([-0-9]* [-0-9]*\).*/\1/p' <<<"$run_rects")
    wait_until 10 covered_at "$run_origin" 5 5 || true
}

# What WINDOWRECT learns from Windows of the program's window.
windows_rects() {
    # The C runtime of Windows ends its lines with CR LF.
    "$E2E_PROGRAM" "$1" "$E2E_CAPTION" | tr -d '\r' || true
}

# "X Y" of the window's outer frame, and "WIDTH HEIGHT" of its client area, in RECTS.
frame_place_in() {
    sed -n 's/^frame=\([-0-9]* [-0-9]*\).*/\1/p' <<<"$1"
}

client_size_in() {
    sed -n 's/^client=[-0-9]* [-0-9]* //p' <<<"$1"
}

# A press on card 1 of the client area at ORIGIN reveals it in a verdict
# colour, and Enter deals again.
press_reveals_and_enter_deals() {
    local origin=$1
    click_control "$origin" "card 1"
    wait_until 5 card_revealed "$origin" 1 || true
    check_eq "a press reveals card 1 in a verdict colour" revealed "$(card_fill "$origin" 1)"
    xdotool key Return
    wait_until 5 card_covered "$origin" 1 || true
    check_eq "Enter deals again: card 1 is covered" "$WHITE" "$(card_colour "$origin" 1)"
}
