# SPDX-License-Identifier: GPL-3.0-or-later
"""The tree the source checks read, walked in one order."""

import os
import pathlib


def tree_paths(top, left_out=()):
    """Every file of the tree, build folders, hidden ones and the top
    folders named in left_out left unwalked."""
    for folder, subfolders, files in os.walk(top):
        if pathlib.Path(folder) == top:
            subfolders[:] = [name for name in subfolders
                             if not name.startswith((".", "build")) and name not in left_out]
        else:
            subfolders[:] = [name for name in subfolders if not name.startswith(".")]
        subfolders.sort()
        for name in sorted(files):
            yield pathlib.Path(folder) / name
