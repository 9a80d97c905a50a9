# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the owl picture from its two renderings over white.

usage: owl.py RENDER_1X.png RENDER_2X.png OUT.png OUT_2X.png

The 1x rendering becomes the 67 x 78 indexed PNG (255 opaque colours, entry 255
the transparent (0, 0, 0)); the 2x rendering becomes an RGBA PNG keyed the same way.
"""

import sys
from collections import Counter

from PIL import Image

from keying import key_white_background
from palette import build_palette, nearest_index

TRANSPARENT_INDEX = 255
TRANSPARENT_COLOUR = (0, 0, 0)


def read_rgba(path):
    """Returns (width, height, pixels) with pixels as (r, g, b, a) tuples, row by row."""
    with Image.open(path) as image:
        rgba = image.convert("RGBA")
    return rgba.width, rgba.height, list(rgba.getdata())


def make_indexed(render, out):
    width, height, pixels = read_rgba(render)
    keyed = key_white_background(width, height, pixels)
    opaque = [p[:3] for p in keyed if p[3] == 255]
    table = build_palette(opaque) + [TRANSPARENT_COLOUR]
    cache = {}
    indexes = [nearest_index(table[:TRANSPARENT_INDEX], p[:3], cache) if p[3] == 255
               else TRANSPARENT_INDEX for p in keyed]
    picture = Image.new("P", (width, height))
    picture.putpalette([channel for colour in table for channel in colour])
    picture.putdata(indexes)
    # An index as the transparency makes Pillow write a tRNS chunk up to that
    # entry: every entry before it opaque, the entry itself clear.
    picture.save(out, transparency=TRANSPARENT_INDEX, compress_level=9)
    clear = indexes.count(TRANSPARENT_INDEX)
    print(f"{out}: {width}x{height}, {clear} of {width * height} pixels transparent")
    for index, count in Counter(i for i in indexes if i != TRANSPARENT_INDEX).most_common(8):
        print(f"    {table[index]} on {count}")


def make_2x(render, out):
    width, height, pixels = read_rgba(render)
    picture = Image.new("RGBA", (width, height))
    picture.putdata(key_white_background(width, height, pixels))
    picture.save(out, compress_level=9)
    print(f"{out}: {width}x{height}")


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    make_indexed(argv[1], argv[3])
    make_2x(argv[2], argv[4])


if __name__ == "__main__":
    main(sys.argv)
