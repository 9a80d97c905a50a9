#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree under a temporary prefix, checks the files a desktop needs
# are there and agree with each other, then runs the installed program under a
# private X session: its window must come, and closing it must end it with code 0.
#
#     install_e2e_test.sh BUILD-DIR CMAKE TOOLS-DIR
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/opening.sh"
e2e_arguments "BUILD-DIR CMAKE TOOLS-DIR" "$@"
build=$1 cmake=$2 tools=$3

# Made before the program is there to start, and removed with the rest on exit.
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/install-test.XXXXXX")
work=$E2E_WORK
prefix=$work/prefix

program=$prefix/bin/Priznak5
desktop=$prefix/share/applications/ru.priznak5.drill.desktop

installs_what_a_desktop_needs() {
    local file exec_line icon
    if "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
        pass "cmake --install into a fresh prefix"
    else
        fail "cmake --install into a fresh prefix"
        sed 's/^/    /' "$work/install.log"
    fi
    for file in "$program" "$desktop" \
        "$prefix/share/metainfo/ru.priznak5.drill.metainfo.xml" \
        "$prefix/share/icons/hicolor/32x32/apps/priznak5.png" \
        "$prefix/share/man/man1/Priznak5.1.gz" \
        "$prefix/share/doc/priznak5/copyright" \
        "$prefix/share/doc/priznak5/changelog.gz"; do
        check_that "installed: ${file#"$prefix"/}" test -s "$file"
    done
    check_that "the installed program is executable" test -x "$program"
    if [ -f "$desktop" ]; then
        exec_line=$(sed -n 's/^Exec=//p' "$desktop")
        icon=$(sed -n 's/^Icon=//p' "$desktop")
        check_eq "the desktop entry starts the installed program" "$program" \
            "$(PATH="$prefix/bin" command -v "${exec_line%% *}" || true)"
        check_that "the desktop entry's icon is installed" \
            test -s "$prefix/share/icons/hicolor/32x32/apps/$icon.png"
    fi
    if command -v readelf >/dev/null 2>&1 && [ -f "$program" ]; then
        # Neither the build tree nor a path beside itself ($ORIGIN): a distribution's
        # program finds its libraries where the system keeps them.
        check_eq "the installed program carries no library search path" "" \
            "$(readelf -d "$program" | grep -E 'R(UN)?PATH' || true)"
    fi
}

runs_from_where_it_is_installed() {
    [ -x "$program" ] || { fail "no installed program to run"; return 0; }
    e2e_init "$tools" "$program"
    xsession_start --dbus
    run_start installed || { fail "its window comes"; return 0; }
    pass "its window comes"
    run_closes close_run WM_DELETE_WINDOW
}

scenario "cmake --install" installs_what_a_desktop_needs
scenario "the installed program" runs_from_where_it_is_installed
e2e_summary
