#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window looks as designed on every screen. At every density it is the
# window at 96 per inch scaled once: each rendering, shrunk back to the
# designed size, matches the designed one outside the dealt numbers. Under a
# dark desktop scheme (GNOME's, through Qt's GTK platform theme) it keeps its
# light look. On a screen too small for it, it moves the least that brings it
# onto the screen. Runs private X servers (tests/harness/xsession.sh) with openbox,
# so that Xft.dpi, the theme and the window's frame come as on a desktop.
#
#     screens_test.sh WINDOWPICTURE [KEEP_DIR]
#
# With KEEP_DIR the pictures are left there to be looked at.
# shellcheck source=../e2e/opening.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/opening.sh"
e2e_arguments "WINDOWPICTURE [KEEP_DIR]" "$@"
tool=$1
keep=${2:-}

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/scales.XXXXXX")
work=$E2E_WORK
xsession_start --dbus

unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI \
    QT_QPA_PLATFORMTHEME GTK_THEME
export QT_QPA_PLATFORM=xcb

render() { # NAME [VARIABLE=VALUE ...]
    local name=$1
    shift
    env "$@" "$tool" render "$work/$name.png"
}

render designed
failed=0
for factor in 1.25 1.5 2 3; do
    render "scale-$factor" QT_SCALE_FACTOR=$factor
done
render screen-factor-2 QT_SCREEN_SCALE_FACTORS=2
render dark-scheme QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
# Xvfb forgets its resources when its last client leaves; the window
# manager stays connected for the rest of the run.
echo 'Xft.dpi: 144' | xrdb -nocpp -merge
render xft-dpi-144
# With Qt's own scaling turned off the whole density is logical, and the
# window's scaling rule does the work.
render xft-dpi-144-unscaled QT_ENABLE_HIGHDPI_SCALING=0

for picture in "$work"/*.png; do
    [ "$picture" = "$work/designed.png" ] && continue
    "$tool" compare "$work/designed.png" "$picture" || failed=1
done
xsession_stop

# A netbook's screen, and a laptop's at scale 2 (512 x 384 logical pixels).
XSESSION_SCREEN=640x480x24 xsession_start --dbus
"$tool" place || failed=1
xsession_stop
XSESSION_SCREEN=1024x768x24 xsession_start --dbus
QT_SCALE_FACTOR=2 "$tool" place || failed=1

if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$work"/*.png "$keep"/
fi
exit "$failed"
