"""Reads the PNG files rsvg-convert writes and writes 8-bit RGBA or indexed PNG files.

Only what the asset pipeline meets is handled: 8-bit RGB or RGBA, not
interlaced. Pixels travel as a flat list of (r, g, b, a) tuples, row by row.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunks(data):
    pos = len(SIGNATURE)
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        row = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up = previous[i]
            up_left = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, up_left)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown PNG filter {kind}")
        rows.append(row)
        previous = row
    return b"".join(rows)


def read_png(path):
    """Returns (width, height, pixels) with pixels as (r, g, b, a) tuples."""
    with open(path, "rb") as stream:
        data = stream.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG file")
    idat = b""
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
    bpp = 4 if colour == 6 else 3
    flat = _unfilter(zlib.decompress(idat), width, height, bpp)
    pixels = []
    for i in range(0, len(flat), bpp):
        alpha = flat[i + 3] if bpp == 4 else 255
        pixels.append((flat[i], flat[i + 1], flat[i + 2], alpha))
    return width, height, pixels


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(path, width, height, pixels):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            rows += bytes((r, g, b, a))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as stream:
        stream.write(SIGNATURE)
        stream.write(_chunk(b"IHDR", header))
        stream.write(_chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        stream.write(_chunk(b"IEND", b""))


def write_indexed_png(path, width, height, indexes, table, transparent_index):
    """Writes 8-bit palette indexes with their table of (r, g, b) colours; only
    the entry transparent_index is transparent."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows += bytes(indexes[y * width:(y + 1) * width])
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    palette = b"".join(bytes(colour) for colour in table)
    # The transparency table lists an alpha for every entry up to the last
    # transparent one; the entries after it are opaque.
    alphas = bytes(0 if i == transparent_index else 255 for i in range(transparent_index + 1))
    with open(path, "wb") as stream:
        stream.write(SIGNATURE)
        stream.write(_chunk(b"IHDR", header))
        stream.write(_chunk(b"PLTE", palette))
        stream.write(_chunk(b"tRNS", alphas))
        stream.write(_chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        stream.write(_chunk(b"IEND", b""))
