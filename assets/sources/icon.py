# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the 16-colour Windows icon from a large rendering of the icon drawing.

usage: icon.py RENDER_256.png OUT.ico

Each icon pixel takes the most frequent colour of its 8 x 8 block of the
rendering instead of an anti-aliased mean, so the flat colours of the drawing
reach the 16-colour table unmixed. A pixel is transparent when less than half
of its block is covered.
"""

import sys
from collections import Counter

from PIL import Image

from icowriter import SIZE, to_indexes, write_ico

# The drawing's colours and the standard-table entries that stand for them.
COLOUR_MAP = {
    (2, 2, 2): 0,         # outline, pupils: black
    (182, 122, 58): 1,    # plumage: dark red, the nearest to brown
    (54, 26, 6): 1,       # brows: dark red
    (240, 223, 196): 15,  # face disc: white
    (238, 214, 19): 11,   # eyes: yellow
    (237, 146, 34): 11,   # beak: yellow
    (255, 255, 255): 15,  # highlights: white
}


def block_colours(width, pixels):
    scale = width // SIZE
    result = []
    for y in range(SIZE):
        for x in range(SIZE):
            block = [pixels[(y * scale + dy) * width + x * scale + dx]
                     for dy in range(scale) for dx in range(scale)]
            covered = [p[:3] for p in block if p[3] >= 128]
            if len(covered) * 2 < len(block):
                result.append((0, 0, 0, 0))
            else:
                result.append(Counter(covered).most_common(1)[0][0] + (255,))
    return result


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with Image.open(argv[1]) as render:
        rgba = render.convert("RGBA")
    width, height = rgba.size
    pixels = list(rgba.getdata())
    if width != height or width % SIZE:
        sys.exit(f"{argv[1]}: need a square rendering, a multiple of {SIZE} wide")
    indexes, transparent = to_indexes(block_colours(width, pixels), COLOUR_MAP)
    write_ico(argv[2], indexes, transparent)
    print(f"{argv[2]}: 32x32, 16 colours, {sum(transparent)} of 1024 pixels transparent")


if __name__ == "__main__":
    main(sys.argv)
