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
# wine 8.0 goes no further than the window's own element: a step to any
# element below it hangs the program (see uiawindow.cpp), so the cards, the
# buttons and the owl are read through AT-SPI on Linux only.
set -euo pipefail

usage="usage: windows_uia_test.sh BUILD-DIR TOOLS-DIR WINE-RUN WINDOWRECT UIAWINDOW"
build=${1:?$usage}
tools=${2:?$usage}
wine_run=${3:?$usage}
windowrect=${4:?$usage}
uiawindow=${5:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine_e2e_lib.sh
source "$here/wine_e2e_lib.sh"

wine_e2e_begin "$tools" "$wine_run" "$(realpath "$build")/wine-prefix-uia"
readonly CAPTION=$E2E_CAPTION
# What a screen reader learns of the window: a window (UIA_WindowControlTypeId)
# served by Qt's provider for the program's own form, named by its caption.
readonly WINDOW_ELEMENT="control_type=50032
framework_id=Qt
class_name=TForm1
name=$CAPTION"

xsession_start

# The C runtime of Windows ends its lines with CR LF.
ask() {
    "$wine_run" "$@" | tr -d '\r'
}

pixel() {
    "$E2E_TOOLS/xshot" --pixel $((origin_x + $1)) $((origin_y + $2))
}

card_1_colour() {
    pixel 50 126
}

find_main_window() {
    [ -n "$(xdotool search --onlyvisible --name "^$CAPTION\$" 2>/dev/null | head -n 1)" ]
}

echo "== the window through UI Automation"
"$wine_run" "$build/Priznak5.exe" >"$E2E_WORK/run.out" 2>"$E2E_WORK/run.err" &
run_job=$!
e2e_children+=("$run_job")
if ! wait_until 40 find_main_window; then
    fail "the program shows its window"
    sed 's/^/    /' "$E2E_WORK/run.err"
    e2e_summary
    exit 1
fi
read -r origin_x origin_y _ _ <<<"$(ask "$windowrect" "$CAPTION" | sed -n 's/^client=//p')"
wait_until 10 eval '[ "$(card_1_colour)" = "$WHITE" ]' || true

check_eq "the window's element, read from another process" "$WINDOW_ELEMENT" \
    "$(ask "$uiawindow" "$CAPTION")"

echo "== a card and a deal with the bridge on"
# The notifications of a reveal and of a deal now go out through Qt's bridge.
click_client 50 126
wait_until 5 eval '[ "$(card_1_colour)" != "$WHITE" ]' || true
case $(card_1_colour) in
    "$DIVISIBLE" | "$NOT_DIVISIBLE") pass "a press reveals card 1 in a verdict colour" ;;
    *) fail "a press reveals card 1 in a verdict colour: got $(card_1_colour)" ;;
esac
xdotool key Return
wait_until 5 eval '[ "$(card_1_colour)" = "$WHITE" ]' || true
check_eq "Enter deals again: card 1 is covered" "$WHITE" "$(card_1_colour)"
check_eq "... and the window's element reads the same" "$WINDOW_ELEMENT" \
    "$(ask "$uiawindow" "$CAPTION")"

click_client "$EXIT_X" "$EXIT_Y"
if wait_until 15 eval '! _xsession_alive "$run_job"'; then
    run_exit=0
    wait "$run_job" || run_exit=$?
else
    run_exit="still running"
fi
check_eq "\"выход\" ends the program with exit code 0" 0 "$run_exit"

e2e_summary
