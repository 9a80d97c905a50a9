# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034  # here, top and E2E_ENTER_ROOT are the scripts'
# The opening of every test script that runs under a private X session, sourced
# as its first line:
#
#     source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"     (../e2e/opening.sh elsewhere)
#     e2e_arguments "PROGRAM TOOLS-DIR WINDOW-MANAGER" "$@"
#
# Strict mode; `here` (the running script's folder) and `top` (the checkout's);
# the X session (tests/harness/xsession.sh), the design's constants (cmake/design.sh)
# and the end-to-end library (e2e_lib.sh); and e2e_cleanup on exit, which runs
# what the script hands e2e_at_exit first. The paths under scripts/ that the
# tests use are named here and nowhere else.

[ -z "${E2E_OPENED:-}" ] || return 0
E2E_OPENED=1
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[-1]}")" && pwd)
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly E2E_ENTER_ROOT=$top/tests/harness/debian13/enter-root.sh

# shellcheck source=../../tests/harness/xsession.sh
source "$top/tests/harness/xsession.sh"
# shellcheck source=../../cmake/design.sh
source "$top/cmake/design.sh"
# shellcheck source=e2e_lib.sh
source "$top/tests/e2e/e2e_lib.sh"

# Leaves the script with its usage unless it was given the arguments USAGE
# names: every word before the optional ones ("PROGRAM TOOLS-DIR [--runs N]").
e2e_arguments() {
    local usage=$1 required
    shift
    required=$(wc -w <<<"${usage%%[*}")
    [ $# -ge "$required" ] || { echo "usage: ${0##*/} $usage" >&2; exit 2; }
}

trap e2e_cleanup EXIT
trap 'exit 130' INT TERM
