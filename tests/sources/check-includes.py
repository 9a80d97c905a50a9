#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds include loops in the program's C++ sources.

A folder is a room, a header with its sources is a unit (a source named
`name_platform.cpp` belongs to `name.h`). Prints every loop between rooms and
every loop between the units of the program, and exits with 1 when there is
one. The tests and benchmarks are left out: they may include anything.
"""
import pathlib
import re
import sys

ROOTS = ["color", "drill", "toolkit", "mainwindow", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def unit_of(path, top):
    stem = path.with_suffix("")
    if path.suffix == ".cpp" and not stem.with_suffix(".h").exists() and "_" in stem.name:
        base = stem.with_name(stem.name.rsplit("_", 1)[0])
        if base.with_suffix(".h").exists():
            stem = base
    return str(stem.relative_to(top))


def resolve(name, including, top):
    for candidate in (including.parent / name, top / name):
        if candidate.exists():
            return candidate
    return None


def loops(graph):
    """The strongly connected parts with more than one member (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in graph.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                part.append(member)
                if member == node:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    units, rooms = {}, {}
    for root in ROOTS:
        for path in sorted((top / root).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            unit = unit_of(path, top)
            room = str(path.parent.relative_to(top))
            units.setdefault(unit, set())
            rooms.setdefault(room, set())
            for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = resolve(name, path, top)
                if target is None:
                    continue
                target_unit = unit_of(target, top)
                target_room = str(target.parent.relative_to(top))
                if target_unit != unit:
                    units[unit].add(target_unit)
                if target_room != room:
                    rooms[room].add(target_room)
    room_loops, unit_loops = loops(rooms), loops(units)
    for room in sorted(rooms):
        print(f"{room} <- " + (", ".join(sorted(rooms[room])) or "nothing"))
    for part in room_loops:
        print("loop between rooms: " + ", ".join(part))
    for part in unit_loops:
        print("loop between units: " + ", ".join(part))
    print(f"{len(room_loops)} loops between rooms, {len(unit_loops)} between units")
    return 1 if room_loops or unit_loops else 0


if __name__ == "__main__":
    sys.exit(main())
