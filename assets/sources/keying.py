# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns the white background of a picture rendered over white transparent.

Only near-white pixels connected to the border go, so white parts inside the
figure (the eye highlights) stay, and the anti-aliased edge pixels, which are
lighter than the outline but not near-white, stay as a pale fringe that
blends into a white window.
"""

from collections import deque

CLEAR = (0, 0, 0, 0)


def _near_white(pixel, threshold):
    r, g, b, _ = pixel
    return min(r, g, b) >= threshold


def key_white_background(width, height, pixels, threshold=240):
    keyed = list(pixels)
    seen = [False] * (width * height)
    queue = deque()
    for x in range(width):
        queue.extend(((x, 0), (x, height - 1)))
    for y in range(height):
        queue.extend(((0, y), (width - 1, y)))
    while queue:
        x, y = queue.popleft()
        i = y * width + x
        if seen[i] or not _near_white(pixels[i], threshold):
            continue
        seen[i] = True
        keyed[i] = CLEAR
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if 0 <= nx < width and 0 <= ny < height and not seen[ny * width + nx]:
                queue.append((nx, ny))
    return keyed
