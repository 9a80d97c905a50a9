# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the 255 opaque colours of the picture's table and maps pixels onto them.

The flat fills of the drawing are kept exactly (they are the colours that
cover many pixels); the anti-aliased in-between colours share the remaining
entries by median cut.
"""

from collections import Counter

PURE_BLACK = (0, 0, 0)
NEAR_BLACK = (2, 2, 2)


def _no_pure_black(colour):
    return NEAR_BLACK if colour == PURE_BLACK else colour


def _median_cut(counts, boxes_wanted):
    """counts: list of (colour, count). Returns one mean colour per box."""
    boxes = [counts] if counts else []
    while len(boxes) < boxes_wanted:
        splittable = [b for b in boxes if len(b) > 1]
        if not splittable:
            break
        box = max(splittable, key=lambda b: sum(c for _, c in b))
        ranges = [max(col[k] for col, _ in box) - min(col[k] for col, _ in box) for k in range(3)]
        axis = ranges.index(max(ranges))
        box.sort(key=lambda item: item[0][axis])
        total = sum(c for _, c in box)
        running = 0
        cut = 1
        for i, (_, c) in enumerate(box[:-1]):
            running += c
            if running * 2 >= total:
                cut = i + 1
                break
        boxes.remove(box)
        boxes += [box[:cut], box[cut:]]
    means = []
    for box in boxes:
        total = sum(c for _, c in box)
        means.append(tuple(round(sum(col[k] * c for col, c in box) / total) for k in range(3)))
    return means


def build_palette(colours, size=255, exact_min_count=6):
    """colours: the opaque pixels' (r, g, b). Returns `size` entries, none pure black."""
    counts = Counter(_no_pure_black(c) for c in colours)
    if len(counts) <= size:
        entries = [c for c, _ in counts.most_common()]
    else:
        exact = [c for c, n in counts.most_common() if n >= exact_min_count][: size // 2]
        rest = [(c, n) for c, n in counts.items() if c not in set(exact)]
        entries = exact + _median_cut(rest, size - len(exact))
    entries = [_no_pure_black(c) for c in entries]
    # Unused entries repeat the first colour: the table always has `size` opaque entries.
    while len(entries) < size:
        entries.append(entries[0])
    return entries


def nearest_index(palette, colour, cache):
    colour = _no_pure_black(colour)
    if colour not in cache:
        r, g, b = colour
        cache[colour] = min(
            range(len(palette)),
            key=lambda i: (palette[i][0] - r) ** 2 + (palette[i][1] - g) ** 2 + (palette[i][2] - b) ** 2)
    return cache[colour]
