#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program of the Windows build on Qt's own Windows platform, whose
# windows need a screen: under wine, in a private X session, in a wine prefix
# of its own (wine's processes of one prefix serve one display) whose
# processes end with the test.
#
#     windows_platform_test.sh PREFIX-DIR WINE-RUN PROGRAM.exe [ARGUMENT...]
# shellcheck source=../e2e/opening.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/opening.sh"
e2e_arguments "PREFIX-DIR WINE-RUN PROGRAM.exe [ARGUMENT...]" "$@"
prefix=$1 wine_run=$2
shift 2

export PRIZNAK5_WINEPREFIX=$prefix
end_prefix() { WINEPREFIX=$prefix wineserver --kill 2>/dev/null; }
e2e_at_exit end_prefix

xsession_start
QT_QPA_PLATFORM=windows "$wine_run" "$@"
