"""Makes the owl picture from its two renderings over white.

usage: owl.py RENDER_1X.png RENDER_2X.png OUT.png OUT_2X.png

The 1x rendering becomes the 67 x 78 indexed PNG (255 opaque colours, entry 255
the transparent (0, 0, 0)); the 2x rendering becomes an RGBA PNG keyed the same way.
"""

import sys
from collections import Counter

from keying import key_white_background
from palette import build_palette, nearest_index
from pngfile import read_png, write_indexed_png, write_png

TRANSPARENT_INDEX = 255
TRANSPARENT_COLOUR = (0, 0, 0)


def make_indexed(render, out):
    width, height, pixels = read_png(render)
    keyed = key_white_background(width, height, pixels)
    opaque = [p[:3] for p in keyed if p[3] == 255]
    table = build_palette(opaque) + [TRANSPARENT_COLOUR]
    cache = {}
    indexes = [nearest_index(table[:TRANSPARENT_INDEX], p[:3], cache) if p[3] == 255
               else TRANSPARENT_INDEX for p in keyed]
    write_indexed_png(out, width, height, indexes, table, TRANSPARENT_INDEX)
    clear = indexes.count(TRANSPARENT_INDEX)
    print(f"{out}: {width}x{height}, {clear} of {width * height} pixels transparent")
    for index, count in Counter(i for i in indexes if i != TRANSPARENT_INDEX).most_common(8):
        print(f"    {table[index]} on {count}")


def make_2x(render, out):
    width, height, pixels = read_png(render)
    write_png(out, width, height, key_white_background(width, height, pixels))
    print(f"{out}: {width}x{height}")


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    make_indexed(argv[1], argv[3])
    make_2x(argv[2], argv[4])


if __name__ == "__main__":
    main(sys.argv)
