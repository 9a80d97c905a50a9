# SPDX-License-Identifier: GPL-3.0-or-later
# The set-up the end-to-end tests of the Windows program share, on top of the
# end-to-end library: the X tools of the Linux build, and a wine prefix of the
# test's own, whose wine processes end with the test, set up as a Russian
# Windows PC (russian_pc.sh).
#
#     source wine_e2e_lib.sh
#     wine_e2e_begin TOOLS-DIR WINE-RUN PREFIX-DIR

# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e_lib.sh"

wine_e2e_begin() {
    local tools=$1 wine_run=$2 prefix=$3
    if [ ! -x "$tools/xshot" ]; then
        echo "the X tools of the Linux build are missing in $tools: build the dev preset first" >&2
        exit 1
    fi
    e2e_init "$tools" "$wine_run"
    # wine's processes of one prefix serve one display.
    export PRIZNAK5_WINEPREFIX=$prefix
    # The program meets the fonts of the PCs it is made for.
    export PRIZNAK5_WINE_RUSSIAN_PC=1
    trap _wine_e2e_cleanup EXIT
    trap 'exit 130' INT TERM
}

_wine_e2e_cleanup() {
    # wine's own processes of this prefix (wineserver, explorer, services).
    WINEPREFIX=$PRIZNAK5_WINEPREFIX wineserver --kill 2>/dev/null || true
    e2e_cleanup
}
