# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the version resource of a Windows program as the shell reads it.

usage: versioninfo.py FILE.exe

Reads the resource with icoutils' wrestool and prints one NAME=VALUE line
each: the resource's language, the fixed file and product versions, the
"Translation" pairs, then every string of the string table that the first
pair names, the table the shell shows in Explorer's Properties and the Task
Manager. Ends with exit code 1 when the file has no version resource.
"""

import struct
import subprocess
import sys


def parse_block(data, at):
    """One VS_VERSIONINFO-style node: (key, value bytes, is_text, children, end)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_at = at + 6
    key_end = key_at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_at:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    # A text value's length counts UTF-16 units, a binary one bytes.
    value_size = value_length * 2 if value_type == 1 else value_length
    value = data[value_at:value_at + value_size]
    children = []
    child_at = (value_at + value_size + 3) & ~3
    while child_at < end:
        child = parse_block(data, child_at)
        children.append(child)
        child_at = (child[4] + 3) & ~3
    return key, value, value_type == 1, children, end


def text(value):
    return value.decode("utf-16-le").rstrip("\0")


def resource(path, *selection):
    result = subprocess.run(["wrestool", "-x", "--raw", *selection, path],
                            stdout=subprocess.PIPE, check=True)
    return result.stdout


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    path = argv[1]
    listing = subprocess.run(["wrestool", "-l", "-t", "16", path], stdout=subprocess.PIPE,
                             text=True, check=True).stdout.split("\n")
    listing = [line for line in listing if line]
    if not listing:
        print(f"{path}: no version resource", file=sys.stderr)
        return 1
    for line in listing:
        language = next(field for field in line.split() if field.startswith("--language="))
        print("Language=" + language.split("=", 1)[1])
    key, fixed, _, children, _ = parse_block(resource(path, "-t", "16"), 0)
    if key != "VS_VERSION_INFO":
        print(f"{path}: the version resource begins with {key!r}", file=sys.stderr)
        return 1
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed)
    assert signature == 0xFEEF04BD, hex(signature)

    def dotted(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    print("FixedFileVersion=" + dotted(file_ms, file_ls))
    print("FixedProductVersion=" + dotted(product_ms, product_ls))
    tables = {}
    translations = []
    for name, _, _, blocks, _ in children:
        if name == "StringFileInfo":
            for table, _, _, strings, _ in blocks:
                tables[table.lower()] = {s[0]: text(s[1]) for s in strings}
        elif name == "VarFileInfo":
            for var, value, _, _, _ in blocks:
                if var == "Translation":
                    for i in range(0, len(value), 4):
                        translations.append("%04x%04x" % struct.unpack_from("<HH", value, i))
    print("Translation=" + " ".join(translations))
    print("StringTables=" + " ".join(sorted(tables)))
    shown = tables.get(translations[0], {}) if translations else {}
    for name, value in shown.items():
        print(f"{name}={value}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
