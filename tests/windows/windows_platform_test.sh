#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program of the Windows build on Qt's own Windows platform, whose
# windows need a screen: under wine, in a private X session, in a wine prefix
# of its own (wine's processes of one prefix serve one display) whose
# processes end with the test.
#
#     windows_platform_test.sh PREFIX-DIR WINE-RUN PROGRAM.exe [ARGUMENT...]
set -euo pipefail

usage="usage: windows_platform_test.sh PREFIX-DIR WINE-RUN PROGRAM.exe [ARGUMENT...]"
prefix=${1:?$usage}
wine_run=${2:?$usage}
shift 2
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
# shellcheck source=../../tests/harness/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/harness/xsession.sh"

export PRIZNAK5_WINEPREFIX=$prefix
end_session() {
    WINEPREFIX=$prefix wineserver --kill 2>/dev/null || true
    xsession_stop
}
trap end_session EXIT
trap 'exit 130' INT TERM

xsession_start
QT_QPA_PLATFORM=windows "$wine_run" "$@"
