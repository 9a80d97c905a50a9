#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshots: the window at scale 1 (docs/screenshot.png)
# and at scale 2 (docs/screenshot@2x.png), each with its frame and a few
# cards revealed, under a private X server with openbox.
#
#     assets/sources/make-screenshots.sh [BUILD_DIR]
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$top/build/dev}
program=$build/app/Priznak5
tools=$build/tests/e2e/tools
for tool in first-frame xshot xwindow; do
    [ -x "$tools/$tool" ] || { echo "error: $tools/$tool is missing; build the dev preset" >&2; exit 1; }
done

# shellcheck source=../../tests/harness/xsession.sh
source "$top/tests/harness/xsession.sh"
# shellcheck source=../../cmake/design.sh
source "$top/cmake/design.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/screenshots.XXXXXX")
watcher=
cleanup() {
    [ -z "$watcher" ] || { kill -TERM "$watcher" 2>/dev/null || true; wait "$watcher" 2>/dev/null || true; }
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
xsession_start --dbus

shoot() { # SCALE OUT.png
    local scale=$1 out=$2 window= line i card x y
    QT_SCALE_FACTOR=$scale "$tools/first-frame" --keep --timeout 20 \
        --name "$PRIZNAK5_CAPTION" -- "$program" >"$work/frame" &
    watcher=$!
    for ((i = 0; i < 200; i++)); do
        window=$(sed -n 's/^window=//p' "$work/frame")
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || { echo "error: the program showed no window" >&2; return 1; }
    # The first frame can come before the window takes input.
    sleep 0.5
    # xdotool's own geometry of a framed window counts the frame twice.
    read -r X Y _ _ < <("$tools/xwindow" geometry "$window")
    # Cards 1, 2, 5, 9, 11 and 13, at their middles (the scales are whole).
    for card in 1 2 5 9 11 13; do
        x=$((PRIZNAK5_CARD_LEFT + PRIZNAK5_CARD_COLUMN_STEP * ((card - 1) % PRIZNAK5_CARD_COLUMNS) + PRIZNAK5_CARD_WIDTH / 2))
        y=$((PRIZNAK5_CARD_TOP + PRIZNAK5_CARD_ROW_STEP * ((card - 1) / PRIZNAK5_CARD_COLUMNS) + PRIZNAK5_CARD_HEIGHT / 2))
        xdotool mousemove $((X + x * scale)) $((Y + y * scale)) click 1
    done
    xdotool mousemove 0 0
    sleep 0.3
    "$tools/xshot" --window "$window" --frame "$out"
    kill -TERM "$watcher" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
    watcher=
}

shoot 1 "$top/docs/screenshot.png"
shoot 2 "$top/docs/screenshot@2x.png"
echo "Wrote docs/screenshot.png and docs/screenshot@2x.png"
