#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshot of the Windows program (docs/screenshot-windows.png):
# the installed Priznak5.exe under wine, in a prefix set up as a Russian PC
# (tests/windows/russian_pc.sh), at 96 dots per inch or the density given,
# with its frame and a few cards revealed, under a private X server with openbox.
#
#     assets/sources/make-windows-screenshot.sh [DOTS-PER-INCH [OUT.png]]
#
# Runs in the Debian 13 root (tests/harness/debian13/enter-root.sh), where the windows
# build is made; needs the debian13 build (its X tools) and the windows build.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
dpi=${1:-96}
out=$(realpath -m "${2:-$top/docs/screenshot-windows.png}")
windows=$top/build/windows
tools=$top/build/debian13/tests/e2e/tools
[ -x "$tools/xshot" ] || { echo "error: $tools/xshot is missing; build the debian13 preset" >&2; exit 1; }
[ -x "$windows/wine-run" ] || { echo "error: $windows/wine-run is missing; build the windows preset" >&2; exit 1; }

# shellcheck source=../../tests/windows/wine_e2e_lib.sh
source "$top/tests/windows/wine_e2e_lib.sh"
wine_e2e_begin "$tools" "$windows/wine-run" "$windows/wine-prefix-screenshot"
folder=$E2E_WORK/Priznak5
cmake --install "$windows" --prefix "$folder" >/dev/null

# wine's processes read the density when they start.
# The first run makes the prefix.
"$windows/wine-run" "$windows/tests/windows/windowrect.exe" >/dev/null 2>&1 || true
WINEPREFIX=$PRIZNAK5_WINEPREFIX wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
    /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
WINEPREFIX=$PRIZNAK5_WINEPREFIX wineserver --wait

xsession_start
"$windows/wine-run" "$folder/Priznak5.exe" >"$E2E_WORK/out" 2>"$E2E_WORK/err" &
e2e_children+=("$!")
window_named() {
    window=$(xwindow find-by-name "$E2E_CAPTION" | head -n 1)
    [ -n "$window" ]
}
wait_until 40 window_named || { echo "error: the program showed no window" >&2; exit 1; }
sleep 1
read -r x y _ _ < <(sed -n 's/^client=//p' <<<"$("$windows/wine-run" "$windows/tests/windows/windowrect.exe" "$E2E_CAPTION" | tr -d '\r')")
# Cards 1, 2, 5, 9, 11 and 13, at their middles.
for card in 1 2 5 9 11 13; do
    xdotool mousemove $((x + (50 + 70 * ((card - 1) % 5)) * dpi / 96)) \
        $((y + (114 + 56 * ((card - 1) / 5)) * dpi / 96)) click 1
done
xdotool mousemove 0 0
sleep 0.5
# wine's X window holds the whole frame of the Windows window.
"$E2E_TOOLS/xshot" --window "$window" "$out"
echo "Wrote $out"
