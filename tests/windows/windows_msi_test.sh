#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The MSI package as a school's administrator deploys it: CPack makes the
# package of this build and, for the test, one of a higher version from the
# same tree; under wine, in a wine prefix of this test, `msiexec /qn`
# installs the first for the whole PC (files under Program Files, a Start-menu
# shortcut that starts the program, one "Apps and features" entry), the
# second replaces it in place while the first runs, the first then refuses to
# go over it, and `msiexec /x /qn` removes everything. The running program is
# closed as its own close does, and where it does not close, the removal
# fails with 1603 and changes nothing.
#
#     windows_msi_test.sh BUILD-DIR CPACK TOOLS-DIR VERSION UNCLOSABLE.exe
#
# TOOLS-DIR holds the X tools of the Linux build (tests/e2e/tools);
# UNCLOSABLE.exe is a window with the program's caption that ignores
# WM_CLOSE.
# shellcheck source=wine_packages_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_packages_lib.sh"
e2e_arguments "BUILD-DIR CPACK TOOLS-DIR VERSION UNCLOSABLE.exe" "$@"
build=$1 cpack=$2 tools=$3 version=$4 unclosable=$5

packages_begin "$tools" "$(realpath "$build")/wine-prefix-msi"
work=$E2E_WORK

IFS=. read -r major minor patch <<<"$version"
readonly HIGHER=$major.$minor.$((patch + 1))
folder_unix=$WINEPREFIX/drive_c/Program\ Files/Priznak5
# wine (8 and 10) puts the shortcuts of every package in the user's Start
# menu, even for a package per machine (its msi has a FIXME there); Windows
# puts them under ProgramData, as the NSIS installer does.
programs_unix=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
shortcut=$programs_unix/$CAPTION.lnk

# Makes the MSI package of VERSION into FOLDER, named by that version; sets msi (its path) and tree
# (the tree it was made from).
make_msi() {
    local package_version=$1 folder=$2
    msi='' tree=''
    if (cd "$build" && "$cpack" -G External -B "$folder" \
        -D CPACK_PACKAGE_VERSION="$package_version" >"$folder.log" 2>&1); then
        pass "cpack makes the MSI package of version $package_version"
    else
        fail "cpack makes the MSI package of version $package_version"
        sed 's/^/    /' "$folder.log"
    fi
    msi=$folder/priznak5-$package_version-win64.msi
    tree=$folder/_CPack_Packages/win64/External/priznak5-$package_version-win64
}

# One value of the package's Property table (msiinfo prints it in UTF-8).
msi_property() {
    msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"
}

packages_are_made() {
    echo "== the packages"
    # In folders named in Cyrillic, as a build under "Документы" makes them.
    make_msi "$version" "$work/пакет ниже"
    lower=$msi lower_tree=$tree
    make_msi "$HIGHER" "$work/пакет выше"
    higher=$msi
    check_eq "the package installs for every user of the PC (ALLUSERS)" 1 "$(msi_property "$lower" ALLUSERS)"
    check_eq "... names the program" "$CAPTION" "$(msi_property "$lower" ProductName)"
    check_eq "... is a 64-bit Russian package" "x64;1049" \
        "$(msiinfo suminfo "$lower" | tr -d '\r' | sed -n 's/^Template: //p')"
    # What Explorer's Properties show of the package.
    check_eq "... whose summary says what it is" "Title: Установка программы «$CAPTION»
Subject: $CAPTION
Author: $VENDOR
Keywords: Установщик; тренажёр; признак делимости на 5
Comments: Тренажёр признака делимости на 5" \
        "$(msiinfo suminfo "$lower" | tr -d '\r' | grep -E '^(Title|Subject|Author|Keywords|Comments): ')"
    check_eq "... whose every component is a 64-bit one" "" \
        "$(msiinfo export "$lower" Component | tr -d '\r' | tail -n +4 | awk -F'\t' '!and($4, 256)')"
    check_eq "... and has the upgrade code of every version" "$(msi_property "$lower" UpgradeCode)" \
        "$(msi_property "$higher" UpgradeCode)"
    check_that "... and a product code of its version's own" \
        test "$(msi_property "$lower" ProductCode)" != "$(msi_property "$higher" ProductCode)"
}

# Windows paths of the packages, for msiexec.
windows_path() {
    echo "Z:${1//\//\\}"
}

msiexec_quietly() {
    local what=$1 log=$2
    shift 2
    if wine_job 120 wine msiexec "$@" /qn >"$log" 2>&1 && wine_job 60 wineserver --wait; then
        pass "$what"
    else
        fail "$what"
        sed 's/^/    /' "$log"
    fi
}

# What an installation of VERSION leaves: the files of the package's tree,
# the shortcut, and one entry of that version.
check_installed() {
    local package_version=$1 entries entry
    check_eq "the files of the package are in $INSTALLED" "" \
        "$(diff <(files_of "$lower_tree") <(files_of "$folder_unix") | grep '^[<>]' || true)"
    check_that "... with the Start-menu shortcut \"$CAPTION\"" test -f "$shortcut"
    check_eq "... which starts the installed program" "$INSTALLED\\Priznak5.exe" \
        "$(link_target "$shortcut" 2>/dev/null || true)"
    entries=$(program_entries)
    check_eq "... and one \"Apps and features\" entry" 1 "$(wc -w <<<"$entries")"
    entry=$(registry_key "$UNINSTALL_KEYS\\$(head -n 1 <<<"$entries")")
    check_eq "... of version $package_version" "$package_version" "$(registry_value DisplayVersion <<<"$entry")"
    check_eq "... which says where the program is" "$INSTALLED\\" "$(registry_value InstallLocation <<<"$entry")"
    check_eq "... and by whom" "$VENDOR" "$(registry_value Publisher <<<"$entry")"
}

install_lower() {
    echo "== msiexec /i, version $version"
    msiexec_quietly "msiexec /i /qn installs the package and ends with exit code 0" \
        "$work/install.log" /i "$(windows_path "$lower")"
    check_installed "$version"
}

play_installed_program() {
    echo "== the installed program, started as its shortcut starts it"
    play_program "$(link_target "$shortcut" 2>/dev/null || echo "$INSTALLED\\Priznak5.exe")"
}

# The lower version runs while the higher one replaces it: without its
# close, Windows Installer would replace its file at the next start of
# Windows and end with 3010 (restart needed).
upgrade_to_higher_while_running() {
    echo "== msiexec /i, version $HIGHER over $version, while the program runs"
    start_program "$INSTALLED\\Priznak5.exe"
    msiexec_quietly "the higher version installs over the lower one and ends with exit code 0" \
        "$work/upgrade.log" /i "$(windows_path "$higher")"
    program_ended_with 0 "it closes the program, which ends with exit code 0"
    check_installed "$HIGHER"
}

refuse_downgrade() {
    echo "== msiexec /i, version $version over $HIGHER"
    local status=0
    wine_job 120 wine msiexec /i "$(windows_path "$lower")" /qn >"$work/downgrade.log" 2>&1 || status=$?
    wine_job 60 wineserver --wait || true
    # 1603 (ERROR_INSTALL_FAILURE): the package's launch condition "no newer
    # version installed" failed. An exit status keeps the low byte: 67.
    check_eq "the lower version refuses to go over the higher one" $((1603 & 0xFF)) "$status"
    check_installed "$HIGHER"
}

# What an installation is, to compare before and after a refused change.
installation_state() {
    files_of "$folder_unix"
    test -f "$shortcut" && echo "shortcut $CAPTION.lnk"
    program_entries
}

# A program that does not close (a stand-in with its caption in the place of
# the installed Priznak5.exe, holding that file as the program does) stops
# the removal: 1603, with the Russian reason in the log, and nothing changed.
refuse_removal_while_unclosable() {
    echo "== msiexec /x while the program does not close"
    local before status=0 code
    code=$(msi_property "$higher" ProductCode)
    unclosable_start "$unclosable" "$folder_unix" "$work"
    before=$(installation_state)
    wine_job 120 wine msiexec /x "$code" /qn /l* "$(windows_path "$work/refused.log")" \
        >"$work/refused.out" 2>&1 || status=$?
    # 1603 (ERROR_INSTALL_FAILURE); an exit status keeps the low byte. The
    # log is in the PC's ANSI code page, 1251 on a Russian one.
    check_eq "msiexec /x /qn fails with 1603" $((1603 & 0xFF)) "$status"
    check_that "... saying why in its log" grep -qF "«$CAPTION» не закрылась. Удаление прервано." \
        <(iconv -f CP1251 -t UTF-8 "$work/refused.log")
    check_eq "... and leaves the installation as it was" "$before" "$(installation_state)"
    unclosable_end "$folder_unix" "$work"
}

remove_while_running() {
    echo "== msiexec /x while the program runs"
    local code
    code=$(msi_property "$higher" ProductCode)
    start_program "$INSTALLED\\Priznak5.exe"
    msiexec_quietly "msiexec /x /qn removes the program and ends with exit code 0" \
        "$work/remove.log" /x "$code"
    program_ended_with 0 "it closes the program, which ends with exit code 0"
    check_that "it removes $INSTALLED" test ! -e "$folder_unix"
    check_that "... the Start-menu shortcut" test ! -e "$shortcut"
    check_eq "... and the \"Apps and features\" entry" "" "$(program_entries)"
}

packages_are_made
if [ ! -f "$lower" ] || [ ! -f "$higher" ]; then
    e2e_summary
    exit 1
fi
packages_prefix
xsession_start
install_lower
play_installed_program
upgrade_to_higher_while_running
refuse_downgrade
refuse_removal_while_unclosable
remove_while_running
packages_end
