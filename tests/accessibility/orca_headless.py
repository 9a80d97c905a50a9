# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the installed Orca as a test's own screen reader.

    orca_headless.py ORCA-ARGUMENTS...

Orca's launcher refuses to start while another Orca of the same user runs on the
machine (and with --replace it ends every one), which on a shared test machine
would let one test end another's screen reader. Run from here it keeps the name
of its Python, so it neither sees nor is seen by other Orcas. Its debug file is
written line by line, so that a test can follow it while it runs, and it speaks
through no speech server: Orca logs every utterance before it hands it to one,
and with none it starts no speech-dispatcher that would outlive the test.
"""

import builtins
import sys

LAUNCHER = "/usr/bin/orca"

for factory in ("speechdispatcherfactory", "spiel"):
    sys.modules["orca." + factory] = None
    sys.modules[factory] = None


def line_buffered_open(file, mode="r", *args, **kwargs):
    if "w" in mode and "b" not in mode:
        kwargs["buffering"] = 1
    return builtins.open(file, mode, *args, **kwargs)


with builtins.open(LAUNCHER, encoding="utf-8") as source:
    launcher = {"__name__": "orca_launcher", "__file__": LAUNCHER}
    exec(compile(source.read(), LAUNCHER, "exec"), launcher)
launcher["setProcessName"] = lambda name: False
launcher["otherOrcas"] = lambda: []
launcher["open"] = line_buffered_open
sys.argv[0] = LAUNCHER
sys.exit(launcher["main"]())
