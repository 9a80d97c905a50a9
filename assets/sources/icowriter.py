# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a Windows icon with one 32 x 32 image, 4 bits per pixel.

The colours are the standard 16-colour Windows table; transparency is the
1-bit AND mask. Each opaque pixel takes the nearest table colour, without
dithering, so the icon's drawing should keep to flat colours.

Written by hand because neither library at hand can: Pillow writes icon
images as PNG or as 8, 24 or 32-bit bitmaps, and icoutils' icotool -c makes
its 16-entry table from the colours the image happens to use, in the order
it meets them, not the standard table.
"""

import struct

STANDARD_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
SIZE = 32


def nearest_standard(colour):
    r, g, b = colour
    return min(range(16), key=lambda i: (STANDARD_16[i][0] - r) ** 2
               + (STANDARD_16[i][1] - g) ** 2 + (STANDARD_16[i][2] - b) ** 2)


def to_indexes(pixels, colour_map=None):
    """Returns (indexes, transparent flags) for 32 x 32 RGBA pixels."""
    indexes, transparent = [], []
    for r, g, b, a in pixels:
        clear = a < 128
        transparent.append(clear)
        if clear:
            indexes.append(0)  # black under a set mask bit leaves the screen as it is
        elif colour_map and (r, g, b) in colour_map:
            indexes.append(colour_map[(r, g, b)])
        else:
            indexes.append(nearest_standard((r, g, b)))
    return indexes, transparent


def write_ico(path, indexes, transparent):
    xor_rows, and_rows = [], []
    for y in range(SIZE):
        row = indexes[y * SIZE:(y + 1) * SIZE]
        xor_rows.append(bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)))
        mask = transparent[y * SIZE:(y + 1) * SIZE]
        bits = bytearray(SIZE // 8)
        for x, clear in enumerate(mask):
            if clear:
                bits[x // 8] |= 0x80 >> (x % 8)
        and_rows.append(bytes(bits))
    # Bitmap rows run bottom-up; the height counts the colour and mask halves.
    xor = b"".join(reversed(xor_rows))
    mask = b"".join(reversed(and_rows))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in STANDARD_16)
    image = info + table + xor + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(header + entry + image)
