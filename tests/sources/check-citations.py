#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds what the READMEs cite that the tree does not have.

    check-citations.py [TOP]

Reads every README.md of the tree (build folders left out) and checks each
span in backticks that is shaped as a path or as a code name; every other span
is a plain word (a command, an option, a package, a value, a text the user
sees) and is left alone. Exits with 1 when a citation names nothing.

A path is a span without spaces, or the first word of a span with spaces (a
command line), that contains "/" and begins with a folder of the tree or of the
README's own folder (`toolkit/description/fonts.cpp`, `board/`), or that names
a file without a folder but with an extension of the tree's own kinds
(`design.sh`). It exists when it is found from the top of the tree or from the
README's folder; a bare file name when a file of that name is anywhere in the
tree; `generated/NAME` or `NAME`, which CMake makes in the build tree, when the
template cmake/NAME.in exists. Paths under build/ are what the build makes and
are left alone. In fenced code blocks, every word shaped as such a path is
checked too.

A code name is
- qualified, `Class::member` or `Class::member()`: the class (struct,
  namespace, enum) must be declared in the tree's C++ sources and declare the
  member itself or have it defined as `Class::member`. Qt's and the standard
  library's names (`Qt::`, `QWidget::`, `std::`) are not the tree's to check.
- bare, `FormReader`, `setDesignScale`, `closed()`, `xsession_start`: an
  identifier with both cases or an underscore, or ending in "()". It must be
  an identifier of the tree's code (comments left out): declared there, or the
  name of a system call, message or property the code uses. Names in capitals
  only (`QT_SCALE_FACTOR`, `WM_GETOBJECT`) are constants and environment
  variables, and Qt's classes (`QWidget`) are Qt's: both are left alone.
"""
import pathlib
import re
import sys

from sourcetree import tree_paths

LEFT_OUT = {"build"}
SOURCE_SUFFIXES = {".h", ".cpp"}
CODE_SUFFIXES = {".h", ".cpp", ".py", ".sh", ".cmake", ".in", ".rc", ".wxs", ".manifest"}
# Extensions of the files the tree itself holds, by which a bare file name is a path.
TREE_EXTENSIONS = {".cpp", ".h", ".sh", ".py", ".cmake", ".in", ".md", ".wxs", ".rc",
                   ".svg", ".supp", ".conf", ".txt", ".manifest"}

# What neither shape nor the tree can tell: names the READMEs cite of things
# outside the tree.
NOT_OURS = {
    # the name the packages install the tree's LICENSE under
    "LICENSE.txt",
    # UI Automation and COM as wine 8 lacks them: the README says why the
    # tests cannot use them, so the code never names them
    "CoCreateInstance", "CUIAutomation", "InvokePattern_Invoke", "UiaAddEvent",
    "UiaGetPatternProvider", "UiaNavigate",
}

QUALIFIED = re.compile(r"([A-Za-z_]\w*)((?:::~?[A-Za-z_]\w*)+)(\(\))?")
BARE = re.compile(r"[A-Za-z_]\w*(\(\))?")
FOREIGN_HEADS = re.compile(r"(std|Qt|Q[A-Z]\w*)$")
DECLARATION = re.compile(r"\b(?:class|struct|namespace|enum(?:\s+class)?)\s+([A-Za-z_]\w*)")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")


def readmes(top):
    return (path for path in tree_paths(top, LEFT_OUT) if path.name == "README.md")


def without_comments(text, suffix):
    if suffix in (".h", ".cpp", ".rc", ".in"):
        text = re.sub(r"/\*.*?\*/", " ", text, flags=re.DOTALL)
        text = re.sub(r"//[^\n]*", " ", text)
    if suffix in (".py", ".sh", ".cmake", ".in") or suffix == "":
        text = re.sub(r"(^|\s)#[^\n]*", " ", text)
    if suffix in (".wxs", ".manifest"):
        text = re.sub(r"<!--.*?-->", " ", text, flags=re.DOTALL)
    return text


class Tree:
    """What the tree holds: its files, its code's identifiers, its C++ classes."""

    def __init__(self, top):
        self.top = top
        self.names = set()
        self.identifiers = set()
        self.classes = {}     # class name -> the texts of the files declaring it
        self.definitions = set()
        for path in tree_paths(top, LEFT_OUT):
            self.names.add(path.name)
            suffix = path.suffix if path.name != "CMakeLists.txt" else ".cmake"
            if suffix not in CODE_SUFFIXES:
                continue
            try:
                text = without_comments(path.read_text(encoding="utf-8"), suffix)
            except UnicodeDecodeError:
                continue
            self.identifiers.update(IDENTIFIER.findall(text))
            if suffix in SOURCE_SUFFIXES:
                for name in DECLARATION.findall(text):
                    self.classes.setdefault(name, []).append(text)
                self.definitions.update(re.findall(r"\b([A-Za-z_]\w*::~?[A-Za-z_]\w*)\b", text))

    def folder_entries(self, folder):
        return {entry.name for entry in folder.iterdir()} if folder.is_dir() else set()

    def path_exists(self, name, readme):
        name = name.rstrip(".,:;")
        for base in (self.top, readme.parent):
            if list(base.glob(name.rstrip("/"))) if any(c in name for c in "*?[") \
                    else (base / name).exists():
                return True
        made_by_cmake = name.split("/")[-1] + ".in"
        if (name.startswith("generated/") or "/" not in name) \
                and (self.top / "cmake" / made_by_cmake).is_file():
            return True
        return "/" not in name and name in self.names

    def has_member(self, qualified):
        head, *members = qualified.split("::")
        if len(members) == 1 and f"{head}::{members[0]}" in self.definitions:
            return True
        texts = self.classes.get(head)
        if texts is None:
            return False
        return all(any(re.search(rf"\b{re.escape(member)}\b", text) for text in texts)
                   for member in members)


def is_path_shaped(word, tree, readme):
    if not word or word[0] in "-/~$\\" or "://" in word or "=" in word:
        return False
    if "/" in word:
        first = word.split("/", 1)[0]
        if first == "build" or not first:
            return False
        return first == "generated" or first in tree.folder_entries(tree.top) \
            or first in tree.folder_entries(readme.parent)
    return pathlib.PurePosixPath(word).suffix in TREE_EXTENSIONS


def spans(text):
    """(span, in a fenced block) for each backticked span and each fenced word."""
    fenced = False
    for line in text.splitlines():
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            for word in re.split(r"[\s=()'\"|&;]+", line.split(" #", 1)[0]):
                if word:
                    yield word, True
        else:
            for span in re.findall(r"`([^`\n]+)`", line):
                yield span, False


def stale_citations(readme, tree):
    found = []
    for span, fenced in spans(readme.read_text(encoding="utf-8")):
        if span in NOT_OURS:
            continue
        word = span.split()[0] if " " in span else span
        if word.startswith("/src/"):
            word = word[len("/src/"):]
        if is_path_shaped(word, tree, readme):
            if not tree.path_exists(word, readme):
                found.append(f"`{span}`: no such file or folder")
            continue
        if fenced:
            continue
        span = word
        qualified = QUALIFIED.fullmatch(span)
        if qualified:
            name = qualified.group(1) + qualified.group(2)
            if not FOREIGN_HEADS.match(qualified.group(1)) and not tree.has_member(name):
                found.append(f"`{span}`: no such member in the sources")
            continue
        if BARE.fullmatch(span):
            name = span.removesuffix("()")
            shaped = (re.search(r"[a-z]", name) and re.search(r"[A-Z]", name)) \
                or "_" in name or span.endswith("()")
            capitals_only = re.fullmatch(r"[A-Z0-9_]+", name)
            if shaped and not capitals_only and not re.match(r"Q[A-Z]", name) \
                    and name not in tree.identifiers:
                found.append(f"`{span}`: no such name in the code")
    return found


def main():
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    tree = Tree(top)
    failures = 0
    for readme in readmes(top):
        for line in stale_citations(readme, tree):
            print(f"FAIL: {readme.relative_to(top)}: {line}")
            failures += 1
    print(f"{failures} citations name nothing in the tree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
