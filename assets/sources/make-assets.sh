#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the picture and the icons in assets/ from their drawings
# (assets/sources/owl.svg, assets/sources/icon.svg). The results are committed, so building
# the program needs none of these tools: only run this after changing a
# drawing. Needs rsvg-convert (Debian package librsvg2-bin) and Debian's
# python3 with Pillow (python3-pil), which reads the renderings and writes the
# PNG files; the icon's 16-colour bitmap is written by assets/sources/icowriter.py.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
assets="$top/assets"
tools="$top/assets/sources"
python=${PYTHON:-/usr/bin/python3}

for tool in rsvg-convert "$python"; do
    command -v "$tool" >/dev/null || { echo "error: $tool is missing" >&2; exit 1; }
done
"$python" -c 'import PIL' 2>/dev/null || { echo "error: Pillow (python3-pil) is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The picture is rendered over white and keyed afterwards, which leaves the
# anti-aliased edge as a pale fringe that blends into the white window.
rsvg-convert --background-color=white --width=67 --height=78 \
    "$tools/owl.svg" --output="$work/owl-1x.png"
rsvg-convert --background-color=white --width=134 --height=156 \
    "$tools/owl.svg" --output="$work/owl-2x.png"
"$python" -B "$tools/owl.py" "$work/owl-1x.png" "$work/owl-2x.png" \
    "$assets/owl.png" "$assets/owl@2x.png"

# The icon keeps the drawing's own transparency. Its PNG sizes are drawn from
# the icon's own 16-colour picture, so that every place shows that picture.
rsvg-convert --width=256 --height=256 "$tools/icon.svg" --output="$work/icon-256.png"
"$python" -B "$tools/icon.py" "$work/icon-256.png" "$assets/priznak5.ico"
"$python" -B "$tools/icon_sizes.py" "$assets/priznak5.ico" "$assets"
