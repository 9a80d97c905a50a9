#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package made on this machine, installed with apt into a copy of a bare
# Debian 13 root (tests/harness/debian13/make-root.sh --bare), which brings in whatever
# it depends on there. The installed program then runs in the root on an X session
# of this machine, whose abstract socket the root shares: its window comes at
# (120, 40), of a fixed size and above other windows, and "выход" ends it with exit
# code 0. Needs root and the network to Debian's archive.
#
#     debian13_package_test.sh BUILD-DIR CPACK TOOLS-DIR BARE-ROOT
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/opening.sh"
e2e_arguments "BUILD-DIR CPACK TOOLS-DIR BARE-ROOT" "$@"
build=$1 cpack=$2 tools=$3 bare_root=$4
enter=$E2E_ENTER_ROOT

e2e_init "$tools" "$build/app/Priznak5"
root=$E2E_WORK/root

the_package_installs() {
    local packages
    (cd "$build" && "$cpack" -G DEB -B "$E2E_WORK/deb" >"$E2E_WORK/cpack.log" 2>&1) \
        || { cat "$E2E_WORK/cpack.log"; fail "cpack makes the package"; return; }
    packages=("$E2E_WORK"/deb/*.deb)
    cp -a "$bare_root" "$root"
    cp "${packages[0]}" "$root/root/priznak5.deb"
    if "$enter" --online "$root" bash -c \
        'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /root/priznak5.deb' \
        >"$E2E_WORK/install.log" 2>&1; then
        pass "apt installs ${packages[0]##*/} on a bare Debian 13"
    else
        fail "apt installs ${packages[0]##*/} on a bare Debian 13"
        tail -n 30 "$E2E_WORK/install.log" | sed 's/^/    /'
    fi
}

the_installed_program_runs() {
    local hints
    run_launch_command debian13 "$enter" --online "$root" env DISPLAY="$DISPLAY" /usr/bin/Priznak5
    if ! run_wait_window 30; then
        fail "the installed program shows its window"
        return
    fi
    pass "the installed program shows its window"
    check_eq "its frame at (120, 40)" "120 40" "$(frame_corner_of "$run_win")"
    hints=$(size_and_hints_of "$run_win")
    check_that "of a fixed size ($hints)" test "$(cut -d' ' -f2 <<<"$hints")" = "$(cut -d' ' -f3 <<<"$hints")"
    check_that "above other windows" has_state "$run_win" _NET_WM_STATE_ABOVE
    run_closes close_run "выход"
}

xsession_start
wm_manages_windows
scenario "the package on Debian 13" the_package_installs
scenario "the program installed there" the_installed_program_runs
e2e_summary
