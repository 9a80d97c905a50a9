"""Writes a single-frame GIF89a with its own 256-entry local colour table.

Written by hand rather than by an image tool so that every block is exactly
what the program expects: no global table, one graphic control extension
with a transparent index, one image, no application (looping) extension.
"""

import struct

MIN_CODE_SIZE = 8
MAX_CODE = 4096


class _BitWriter:
    def __init__(self):
        self.data = bytearray()
        self.acc = 0
        self.bits = 0

    def write(self, code, size):
        self.acc |= code << self.bits
        self.bits += size
        while self.bits >= 8:
            self.data.append(self.acc & 0xFF)
            self.acc >>= 8
            self.bits -= 8

    def flush(self):
        if self.bits:
            self.data.append(self.acc & 0xFF)
        return bytes(self.data)


def lzw_encode(indexes):
    clear = 1 << MIN_CODE_SIZE
    end = clear + 1
    out = _BitWriter()
    table = {}
    next_code = end + 1
    code_size = MIN_CODE_SIZE + 1
    out.write(clear, code_size)
    prefix = indexes[0]
    for index in indexes[1:]:
        key = (prefix, index)
        if key in table:
            prefix = table[key]
            continue
        out.write(prefix, code_size)
        if next_code < MAX_CODE:
            table[key] = next_code
            next_code += 1
            # The decoder adds its entry one code later, so it widens one code later too.
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            out.write(clear, code_size)
            table = {}
            next_code = end + 1
            code_size = MIN_CODE_SIZE + 1
        prefix = index
    out.write(prefix, code_size)
    out.write(end, code_size)
    return out.flush()


def _sub_blocks(data):
    blocks = bytearray()
    for pos in range(0, len(data), 255):
        piece = data[pos:pos + 255]
        blocks.append(len(piece))
        blocks += piece
    blocks.append(0)
    return bytes(blocks)


def write_gif(path, width, height, indexes, table, transparent_index, delay=10):
    """table: 256 (r, g, b) entries; indexes: one entry index per pixel, row by row."""
    if len(table) != 256 or len(indexes) != width * height:
        raise ValueError("need 256 table entries and one index per pixel")
    stream = bytearray(b"GIF89a")
    # Logical screen without a global table; colour resolution 8 bits.
    stream += struct.pack("<HHBBB", width, height, 0x70, 0, 0)
    # Graphic control extension: disposal 1 (leave in place), transparent flag.
    stream += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, (1 << 2) | 1, delay, transparent_index, 0)
    # Image descriptor: local table of 2^(7+1) = 256 entries, not interlaced.
    stream += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0x80 | 7)
    for r, g, b in table:
        stream += bytes((r, g, b))
    stream.append(MIN_CODE_SIZE)
    stream += _sub_blocks(lzw_encode(indexes))
    stream.append(0x3B)
    with open(path, "wb") as out:
        out.write(stream)
