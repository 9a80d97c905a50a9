# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the PNG icons of the program from its Windows icon's own picture.

usage: icon_sizes.py ICON.ico OUT_DIR

The icon MAINICON (one 32 x 32 image of 16 colours) is the one picture the
program shows wherever it shows an icon: OUT_DIR/priznak5.png is that image
itself; priznak5-64.png and priznak5-128.png repeat each of its pixels 2 and
4 times over; the small priznak5-16.png takes the most frequent colour of
each 2 x 2 block of it, the rule the icon itself was made by (a tie to the
lighter one), and is transparent where less than half of a block is covered.
"""

import sys
from collections import Counter

from PIL import Image

SIZE = 32


def small(pixels):
    result = []
    for y in range(0, SIZE, 2):
        for x in range(0, SIZE, 2):
            block = [pixels[(y + dy) * SIZE + x + dx] for dy in range(2) for dx in range(2)]
            covered = [p for p in block if p[3] == 255]
            if len(covered) * 2 < len(block):
                result.append((0, 0, 0, 0))
            else:
                # A tie goes to the lighter colour, the same way on both
                # halves of the face, which keeps the eyes open rather than
                # closed by the outline's black.
                counts = Counter(covered)
                result.append(max(counts, key=lambda p: (counts[p], sum(p[:3]))))
    return result


def enlarged(pixels, factor):
    size = SIZE * factor
    return [pixels[(y // factor) * SIZE + x // factor] for y in range(size) for x in range(size)]


def write_png(path, size, pixels):
    image = Image.new("RGBA", (size, size))
    image.putdata(pixels)
    image.save(path, optimize=True)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with Image.open(argv[1]) as icon:
        if icon.size != (SIZE, SIZE):
            sys.exit(f"{argv[1]}: expected one {SIZE} x {SIZE} image, found {icon.size}")
        rgba = icon.convert("RGBA")
    # Fully transparent or fully opaque, as the icon's 1-bit mask makes them.
    pixels = [(0, 0, 0, 0) if a < 128 else (r, g, b, 255) for r, g, b, a in rgba.getdata()]
    out = argv[2]
    write_png(f"{out}/priznak5.png", SIZE, pixels)
    for factor in (2, 4):
        write_png(f"{out}/priznak5-{SIZE * factor}.png", SIZE * factor, enlarged(pixels, factor))
    write_png(f"{out}/priznak5-16.png", SIZE // 2, small(pixels))


if __name__ == "__main__":
    main(sys.argv)
