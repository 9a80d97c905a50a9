#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long a blind learner waits for a verdict: ROUNDS whole rounds played
# with Orca's own keys (tests/accessibility/orca_round_test.sh), the delay from
# each click key (KP_Divide) to the verdict Orca speaks, and the keystrokes.
#
#     run-orca-verdict-bench.sh [BUILD-DIR [ROUNDS]]
#
# BUILD-DIR defaults to build/dev. Prints the figures; judges nothing.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$top/build/dev}
rounds=${2:-3}
echo "$(/usr/bin/orca --version 2>/dev/null | head -n1), $rounds rounds"
"$top/tests/accessibility/orca_round_test.sh" "$build/app/Priznak5" "$build/generated" "$rounds" |
    grep '^figures:\|^FAIL' || true
