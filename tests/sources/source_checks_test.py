#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The include checker and the citation checker on small trees of their own:
each case is a tree, and what the checker must say of it."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent


def run_checker(script, files):
    """Writes `files` (path -> text) into a fresh tree; the checker's (exit code, output)."""
    with tempfile.TemporaryDirectory() as folder:
        top = pathlib.Path(folder)
        for path, text in files.items():
            (top / path).parent.mkdir(parents=True, exist_ok=True)
            (top / path).write_text(text, encoding="utf-8")
        done = subprocess.run([sys.executable, "-B", str(HERE / script), str(top)],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout + done.stderr


# A room `toolkit/a` that may include Qt and `toolkit/b`, beside `toolkit/b`
# and `toolkit/c`, whose headers include nothing.
ROOMS = {
    "toolkit/a/README.md": "# a\n\nSome words. May include: Qt, `toolkit/b`.\n",
    "toolkit/b/y.h": "#pragma once\n",
    "toolkit/c/z.h": "#pragma once\n",
}


class IncludeRulesTest(unittest.TestCase):
    CASES = [
        # (what, files over ROOMS, the failure expected or None)
        ("what the rule names, the standard library and the room's own headers",
         {"toolkit/a/x.h": "#pragma once\n",
          "toolkit/a/x.cpp": '#include "x.h"\n#include "toolkit/b/y.h"\n'
                             "#include <QWidget>\n#include <QtGui/qpa.h>\n#include <vector>\n"
                             "#include <string.h>\n"}, None),
        ("a project header of a folder the rule does not name",
         {"toolkit/a/x.cpp": '#include "toolkit/c/z.h"\n'}, "includes toolkit/c/z.h"),
        ("a kind of system header the rule does not name",
         {"toolkit/a/x.cpp": "#include <xcb/xcb.h>\n"}, "<xcb/xcb.h> (xcb)"),
        ("a system header of no known kind",
         {"toolkit/a/x.cpp": "#include <gtk/gtk.h>\n"}, "of no kind"),
        ("a kind allowed in one file only, included in that file",
         {"toolkit/a/README.md": "May include: Qt and xcb in `x_x11.cpp`.\n",
          "toolkit/a/x_x11.cpp": "#include <xcb/xcb.h>\n"}, None),
        ("a kind allowed in one file only, included in another",
         {"toolkit/a/README.md": "May include: Qt and xcb in `x_x11.cpp`.\n",
          "toolkit/a/x_x11.cpp": "\n",
          "toolkit/a/x.cpp": "#include <xcb/xcb.h>\n"}, "toolkit/a/x.cpp: includes <xcb/xcb.h>"),
        ("what follows the semicolon allows nothing",
         {"toolkit/a/README.md": "May include: `toolkit/b`; never `toolkit/c`.\n",
          "toolkit/a/x.cpp": '#include "toolkit/c/z.h"\n'}, "includes toolkit/c/z.h"),
        ("a word the rule cannot be read by",
         {"toolkit/a/README.md": "May include: Qt, whatever it needs.\n"}, 'cannot read "whatever it needs"'),
        ("a rule naming a folder that is gone",
         {"toolkit/a/README.md": "May include: `toolkit/gone`.\n"}, "`toolkit/gone` is no folder"),
        ("a new room inside a room is held to its own rule",
         {"toolkit/a/sub/README.md": "May include: Qt.\n",
          "toolkit/a/sub/w.cpp": '#include "toolkit/b/y.h"\n'}, "which toolkit/a/sub/README.md does not allow"),
        ("a loop between folders",
         {"toolkit/b/y.h": '#include "toolkit/c/z.h"\n', "toolkit/c/z.h": '#include "toolkit/b/y.h"\n'},
         "loop between folders: toolkit/b, toolkit/c"),
        ("a header CMake generates, named by the rule",
         {"toolkit/a/README.md": "May include: `generated/constants.h`.\n",
          "cmake/constants.h.in": "\n",
          "toolkit/a/x.cpp": '#include "generated/constants.h"\n'}, None),
        ("a header that is in no folder of the tree",
         {"toolkit/a/x.cpp": '#include "toolkit/b/missing.h"\n'}, "which is no file of the tree"),
        ("the tests may include anything",
         {"tests/README.md": "May include: Qt.\n", "tests/t.cpp": "#include <gtk/gtk.h>\n"}, None),
    ]

    def test_cases(self):
        for what, files, failure in self.CASES:
            with self.subTest(what):
                status, output = run_checker("check-includes.py", {**ROOMS, **files})
                if failure is None:
                    self.assertEqual(status, 0, output)
                else:
                    self.assertEqual(status, 1, output)
                    self.assertIn(failure, output)


SOURCES = {
    "toolkit/description/fonts.cpp": "// PlaceFrame moved away long ago.\n"
                                     "int NarrowedToFit(int width) { return width; }\n",
    "toolkit/controls/tform.h": "class TForm {\n    void takeScreenScale();\n};\n",
    "toolkit/controls/tform.cpp": '#include "tform.h"\nvoid TForm::takeScreenScale() {}\n',
    "cmake/designconstants.h.in": "\n",
    "tests/harness/xsession.sh": "xsession_start() {\n    :\n}\n",
}


class CitationsTest(unittest.TestCase):
    CASES = [
        # (what, the README's text, its folder, the failure expected or None)
        ("paths from the top and from the README's folder, a folder, a bare file name",
         "`toolkit/description/fonts.cpp`, `fonts.cpp`, `tform.h`, `toolkit/controls/`",
         "toolkit/description", None),
        ("a path that is gone", "the fonts (`toolkit/fonts.cpp`)", "", "`toolkit/fonts.cpp`: no such file"),
        ("a path that begins a command line", "`tests/harness/gone.sh --wm NAME`", "",
         "`tests/harness/gone.sh --wm NAME`: no such file"),
        ("a path in a fenced block", "```sh\nroot=$(tests/harness/make-root.sh | tail -n 1)\n```", "",
         "`tests/harness/make-root.sh`: no such file"),
        ("a header CMake generates, and what the build makes",
         "`generated/designconstants.h`, `build/dev/app/Priznak5`", "", None),
        ("a class with its member, a function, a shell function, a signal",
         "`TForm::takeScreenScale`, `TForm`, `NarrowedToFit`, `xsession_start --wm NAME`, "
         "`takeScreenScale()`", "", None),
        ("a member the class does not have", "`TForm::rescaleLayout`", "",
         "`TForm::rescaleLayout`: no such member"),
        ("a member of a class that is gone", "`PlatformWindows::PlaceFrame`", "",
         "`PlatformWindows::PlaceFrame`: no such member"),
        ("a name left only in a comment", "(`PlaceFrame`)", "", "`PlaceFrame`: no such name"),
        ("plain words: variables, constants, commands, options, packages, Qt's names",
         "`QT_SCALE_FACTOR`, `WM_GETOBJECT`, `cpack -G External`, `qt6-base-dev`, `--online`, "
         "`QWidget`, `Qt::Window`, `Xft.dpi`, `windowsvista`, `/dev/shm`, `priznak5-1.0.0-win64.msi`",
         "", None),
    ]

    def test_cases(self):
        for what, text, folder, failure in self.CASES:
            with self.subTest(what):
                readme = f"{folder}/README.md" if folder else "README.md"
                status, output = run_checker("check-citations.py", {**SOURCES, readme: text + "\n"})
                if failure is None:
                    self.assertEqual(status, 0, output)
                else:
                    self.assertEqual(status, 1, output)
                    self.assertIn(failure, output)


if __name__ == "__main__":
    unittest.main()
