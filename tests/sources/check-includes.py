#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds the program's C++ sources to the way their folders may include one another.

    check-includes.py [TOP]

Two rules, both over every .h and .cpp of the program (the tests, the
benchmarks and build folders are left out: they may include anything):

1. No include loop, neither between folders nor between units (a header with
   its sources; a source named `name_platform.cpp` belongs to `name.h`).

2. Every room includes only what its README allows. A room is a folder whose
   README.md has a sentence beginning "May include:"; a source belongs to the
   nearest room above it, and may always include the headers of its own room.
   The sentence lists, separated by commas or "and", up to its first full stop
   or semicolon (what follows, "never ...", only explains):

     `path`            a folder (all headers under it) or one header of the
                       project, from the top of the tree or from the room
     KIND              a kind of system header, as the table below reads it
     KIND in `file`    that kind, in these files of the room only

   KIND          the #include <...> names it covers
   Qt            <QName>, <Qt>, <QtModule/...>, <qpa/...>
   xcb           <xcb/...>
   Xlib          <X11/...>
   fontconfig    <fontconfig/...>
   POSIX         <sys/...> and the POSIX headers in POSIX_HEADERS
   the Windows API   the Windows SDK headers in WINDOWS_API_HEADERS

   The C and C++ standard libraries are allowed everywhere and named nowhere:
   a C++ library header is a lower-case name without a dot (<vector>), a C one
   is in C_HEADERS. A system header of no kind here fails: add it to a kind.
   "generated/NAME" is the header CMake makes in the build tree from
   cmake/NAME.in; a rule names it as `generated/NAME`.

Prints each room's rule and every breach, and exits with 1 when a loop, a
breach or a rule it cannot read is found.
"""
import pathlib
import re
import sys

from sourcetree import tree_paths

LEFT_OUT = {"tests", "bench", "build"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
RULE_START = "May include:"

C_HEADERS = {
    "assert.h", "ctype.h", "errno.h", "float.h", "inttypes.h", "limits.h", "locale.h",
    "math.h", "setjmp.h", "signal.h", "stdarg.h", "stddef.h", "stdint.h", "stdio.h",
    "stdlib.h", "string.h", "time.h", "wchar.h",
}
POSIX_HEADERS = {
    "dlfcn.h", "fcntl.h", "poll.h", "pthread.h", "pwd.h", "spawn.h", "unistd.h",
}
WINDOWS_API_HEADERS = {
    "commctrl.h", "dwmapi.h", "objbase.h", "ole2.h", "oleacc.h", "shellapi.h",
    "shellscalingapi.h", "shlobj.h", "shobjidl.h", "uiautomation.h", "versionhelpers.h",
    "windows.h", "windowsx.h", "winreg.h", "winuser.h",
}
SYSTEM_KINDS = {
    "Qt": lambda name: re.match(r"(Q[A-Za-z0-9]*|Qt[A-Za-z0-9]+/.*|qpa/.*)$", name),
    "xcb": lambda name: name.startswith("xcb/"),
    "Xlib": lambda name: name.startswith("X11/"),
    "fontconfig": lambda name: name.startswith("fontconfig/"),
    "POSIX": lambda name: name.startswith("sys/") or name in POSIX_HEADERS,
    "the Windows API": lambda name: name.lower() in WINDOWS_API_HEADERS,
}


def is_standard(name):
    return re.fullmatch(r"[a-z_]+", name) is not None or name in C_HEADERS


def system_kind(name):
    for kind, covers in SYSTEM_KINDS.items():
        if covers(name):
            return kind
    return None


def program_sources(top):
    return (path for path in tree_paths(top, LEFT_OUT) if path.suffix in (".h", ".cpp"))


def unit_of(path, top):
    stem = path.with_suffix("")
    if path.suffix == ".cpp" and not stem.with_suffix(".h").exists() and "_" in stem.name:
        base = stem.with_name(stem.name.rsplit("_", 1)[0])
        if base.with_suffix(".h").exists():
            stem = base
    return str(stem.relative_to(top))


def resolve(name, including, top):
    """The included file as a path from the top, or None for no file of the tree."""
    for candidate in (including.parent / name, top / name):
        if candidate.is_file():
            return candidate.resolve().relative_to(top).as_posix()
    parts = name.split("/")
    if parts[0] == "generated" and (top / "cmake" / (parts[-1] + ".in")).is_file():
        return name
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


class Rule:
    """What one room's README allows it to include."""

    def __init__(self, room):
        self.room = room
        self.paths = []      # folders (ending in "/") and headers, from the top
        self.kinds = {}      # kind -> None (the whole room) or a set of files
        self.errors = []

    def allows_file(self, target):
        return any(target == path or (path.endswith("/") and target.startswith(path))
                   for path in self.paths)

    def allows_kind(self, kind, source):
        if kind not in self.kinds:
            return False
        files = self.kinds[kind]
        return files is None or source in files


def rule_sentence(text):
    """The words after "May include:" up to the sentence's end, or None."""
    start = text.find(RULE_START)
    if start < 0:
        return None
    rest = text[start + len(RULE_START):].split("\n\n", 1)[0]
    rest = " ".join(rest.split())
    quoted = False
    for i, char in enumerate(rest):
        if char == "`":
            quoted = not quoted
        elif not quoted and (char == ";" or (char == "." and rest[i + 1:i + 2] in ("", " "))):
            return rest[:i]
    return rest


def cited_path(name, room, top):
    """A cited folder or header as a path from the top, or None."""
    for base in (top, top / room):
        candidate = base / name
        if candidate.is_dir():
            return candidate.resolve().relative_to(top).as_posix().rstrip("/") + "/"
        if candidate.is_file():
            return candidate.resolve().relative_to(top).as_posix()
    if name.startswith("generated/") and (top / "cmake" / (name.split("/")[-1] + ".in")).is_file():
        return name
    return None


def read_rule(readme, top):
    room = readme.parent.relative_to(top).as_posix()
    sentence = rule_sentence(readme.read_text(encoding="utf-8"))
    if sentence is None:
        return None
    rule = Rule(room)
    items = [item.strip() for part in sentence.split(",") for item in re.split(r"\band\b", part)]
    for item in filter(None, items):
        paths = re.fullmatch(r"`([^`]+)`", item)
        scoped = re.fullmatch(r"(.+?) in ((?:`[^`]+`(?: |$))+)", item)
        if paths:
            path = cited_path(paths.group(1), room, top)
            if path is None:
                rule.errors.append(f"{readme.relative_to(top)}: `{paths.group(1)}` is no folder or file")
            else:
                rule.paths.append(path)
        elif scoped and scoped.group(1) in SYSTEM_KINDS:
            files = set()
            for name in re.findall(r"`([^`]+)`", scoped.group(2)):
                path = cited_path(name, room, top)
                if path is None:
                    rule.errors.append(f"{readme.relative_to(top)}: `{name}` is no file")
                else:
                    files.add(path)
            rule.kinds[scoped.group(1)] = files
        elif item in SYSTEM_KINDS:
            rule.kinds[item] = None
        else:
            rule.errors.append(f"{readme.relative_to(top)}: cannot read \"{item}\" in its "
                               f"\"{RULE_START}\" (a `path`, one of {', '.join(SYSTEM_KINDS)}, "
                               f"or a kind \"in `file`\")")
    return rule


def read_rules(top):
    rules = {}
    for readme in tree_paths(top, LEFT_OUT):
        if readme.name != "README.md" or readme.parent == top:
            continue
        rule = read_rule(readme, top)
        if rule is not None:
            rules[rule.room] = rule
    return rules


def room_of(source, rules):
    folder = pathlib.PurePosixPath(source).parent
    for candidate in [folder, *folder.parents]:
        if candidate.as_posix() in rules:
            return rules[candidate.as_posix()]
    return None


def breaches(source, includes, rules, top):
    """Every include of `source` its room's rule does not allow."""
    rule = room_of(source, rules)
    if rule is None:
        return []
    found = []
    for bracket, name, target in includes:
        if bracket == '"':
            if target is None:
                found.append(f'{source}: includes "{name}", which is no file of the tree')
            elif room_of(target, rules) is not rule and not rule.allows_file(target):
                found.append(f"{source}: includes {target}, which {rule.room}/README.md does not allow")
        elif not is_standard(name):
            kind = system_kind(name)
            if kind is None:
                found.append(f"{source}: includes <{name}>, a system header of no kind "
                             "tests/sources/check-includes.py knows")
            elif not rule.allows_kind(kind, source):
                found.append(f"{source}: includes <{name}> ({kind}), which "
                             f"{rule.room}/README.md does not allow here")
    return found


def read_includes(top, rules):
    """The graphs of folders and of units, and every include outside its room's rule."""
    units, folders, found = {}, {}, []
    for path in program_sources(top):
        unit = unit_of(path, top)
        folder = path.parent.relative_to(top).as_posix()
        units.setdefault(unit, set())
        folders.setdefault(folder, set())
        includes = []
        for bracket, name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = resolve(name, path, top) if bracket == '"' else None
            includes.append((bracket, name, target))
            if target is None or not (top / target).is_file():
                continue
            target_unit = unit_of(top / target, top)
            target_folder = str(pathlib.PurePosixPath(target).parent)
            if target_unit != unit:
                units[unit].add(target_unit)
            if target_folder != folder:
                folders[folder].add(target_folder)
        found += breaches(path.relative_to(top).as_posix(), includes, rules, top)
    return folders, units, found


def print_rooms(folders, rules):
    for folder in sorted(folders):
        print(f"{folder} <- " + (", ".join(sorted(folders[folder])) or "nothing"))
    for room, rule in sorted(rules.items()):
        allowed = rule.paths + [kind if files is None else f"{kind} in {', '.join(sorted(files))}"
                                for kind, files in rule.kinds.items()]
        print(f"{room} may include: " + (", ".join(allowed) or "nothing"))
    unruled = sorted(folder for folder in folders if room_of(folder + "/x", rules) is None)
    if unruled:
        print("held to no README's rule: " + ", ".join(unruled))


def main():
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    rules = read_rules(top)
    folders, units, found = read_includes(top, rules)
    folder_loops, unit_loops = loops(folders), loops(units)
    errors = [error for rule in rules.values() for error in rule.errors]
    print_rooms(folders, rules)
    for part in folder_loops:
        print("loop between folders: " + ", ".join(part))
    for part in unit_loops:
        print("loop between units: " + ", ".join(part))
    for line in errors + found:
        print("FAIL: " + line)
    print(f"{len(folder_loops)} loops between folders, {len(unit_loops)} between units, "
          f"{len(errors)} unreadable rules, {len(found)} includes outside their room's rule")
    return 1 if folder_loops or unit_loops or errors or found else 0


if __name__ == "__main__":
    sys.exit(main())
