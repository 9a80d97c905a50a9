#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the notices of the third-party code inside the Windows program.

    third-party-notices.py QTBASE-SOURCE-DIR >assets/windows/THIRD-PARTY-NOTICES.txt

The Windows program is one file with Qt linked in, and with Qt the libraries
that Qt bundles (FreeType, HarfBuzz, libpng, PCRE2, zlib, ...) and the MinGW-w64
runtime. Their licences ask that a binary carries their copyright notices and
licence texts; the ZIP and the installers ship this file beside the program.
Qt keeps each bundled library's notice in a qt_attribution.json next to its
code; the MinGW-w64 notices come from Debian's copyright file of the compiler's
runtime. Run it again whenever the cross-built Qt's version or its features
change, and commit the result.
"""

import json
import pathlib
import subprocess
import sys
import textwrap

# The parts of qtbase that the program's Qt (Core, Gui, Widgets, the Windows
# and offscreen platforms, no image plugins) compiles in, by attribution id.
QT_COMPONENTS = [
    "doubleconversion", "easing", "freetype", "freetype-zlib", "freetype-bdf",
    "freetype-pcf", "grayraster", "harfbuzz-ng", "libpng", "pcre2", "pcre2-sljit",
    "zlib", "tinycbor", "siphash", "blake2", "md4", "md5", "rfc6234", "sha1",
    "sha3_endian", "sha3_keccak", "unicode-character-database", "unicode-cldr",
    "smooth-scaling-algorithm", "xserverhelper", "icc-srgb-color-profile", "aglfn",
]

MINGW_COPYRIGHT = pathlib.Path("/usr/share/doc/mingw-w64-common/copyright")
# The runtime parts a static MinGW-w64 program carries: the C runtime start-up
# and helpers, and the POSIX threads that libstdc++ runs on.
MINGW_PARTS = ["*", "mingw-w64-libraries/winpthreads/*",
               "mingw-w64-libraries/winpthreads/include/pthread.h"]

RULE = "=" * 78


def attributions(qtbase):
    """Every attribution of the source tree, by id, with the folder it is in."""
    found = {}
    for path in sorted((qtbase / "src").rglob("qt_attribution.json")):
        # Some of Qt's files hold line breaks inside strings.
        entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            found[entry["Id"]] = (entry, path.parent)
    return found


def qt_notice(entry, folder):
    lines = [RULE, entry["Name"] + (" " + entry["Version"] if entry.get("Version") else ""),
             "Used in Qt: " + entry.get("QtUsage", "").strip(),
             "Licence: " + entry.get("License", entry.get("LicenseId", "")), ""]
    # Newer Qt keeps a notice's copyright lines as a list, older Qt as one text.
    copyright = entry.get("Copyright", "")
    if isinstance(copyright, list):
        copyright = "\n".join(copyright)
    lines += [line.strip() for line in copyright.splitlines() if line.strip()]
    licence_file = entry.get("LicenseFile")
    if licence_file:
        lines += ["", (folder / licence_file).read_text(encoding="utf-8", errors="replace").strip()]
    return "\n".join(lines)


def debian_paragraphs(path):
    """The paragraphs of a machine-readable Debian copyright file, as dicts."""
    paragraphs, current, key = [], {}, None
    for line in path.read_text(encoding="utf-8").splitlines() + [""]:
        if not line.strip():
            if current:
                paragraphs.append(current)
            current, key = {}, None
        elif line[0] in " \t" and key:
            current[key] += "\n" + ("" if line.strip() == "." else line.strip())
        else:
            key, _, value = line.partition(":")
            current[key] = value.strip()
    return paragraphs


def mingw_notices():
    paragraphs = debian_paragraphs(MINGW_COPYRIGHT)
    licences = {p["License"].split("\n")[0]: p["License"] for p in paragraphs if "License" in p and "Files" not in p}
    out = []
    for part in MINGW_PARTS:
        paragraph = next(p for p in paragraphs if p.get("Files", "").split("\n")[0].strip() == part)
        name, _, text = paragraph["License"].partition("\n")
        text = text or licences.get(name, "").partition("\n")[2]
        out.append("\n".join([RULE, "MinGW-w64 runtime, files " + " ".join(paragraph["Files"].split()),
                              "Licence: " + name, "",
                              "Copyright: " + " ".join(paragraph["Copyright"].split()), "",
                              text.strip()]))
    return out


HEADER = """\
Third-party notices for Priznak5.exe

Priznak5.exe ("Признак делимости на 5") is free software under the GNU General
Public License, version 3 or later: see LICENSE.txt. The program file has these
parts of other people's work linked into it.

Qt 6 (qtbase), the Qt Company Ltd and other contributors, used under the GNU
General Public License, version 3 (LICENSE.txt). The source of the Qt that the
program is built with is Debian's source package qt6-base, version {qt_version}; the
program's README says how to get the complete corresponding source.

The GCC runtime libraries (libstdc++, libgcc) are under the GNU General Public
License, version 3, with the GCC Runtime Library Exception, which asks for no
notice in a program compiled with GCC.

The notices and licence texts of the rest follow.
"""


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    qtbase = pathlib.Path(sys.argv[1])
    # The cross-built Qt is made from the source of the host's own Qt.
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "qt6-base-dev"],
                             check=True, capture_output=True, text=True).stdout
    found = attributions(qtbase)
    missing = [name for name in QT_COMPONENTS if name not in found]
    if missing:
        sys.exit("no attribution for: " + ", ".join(missing))
    notices = [qt_notice(*found[name]) for name in QT_COMPONENTS] + mingw_notices()
    sys.stdout.write(HEADER.format(qt_version=version) + "\n" + "\n\n".join(notices) + "\n")


if __name__ == "__main__":
    main()
