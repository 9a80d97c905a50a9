#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows packages of the build tree with CPack and checks what a
# teacher gets: a ZIP with one folder holding the whole program, and an
# installer, run under wine in a wine prefix of this test, that puts the same
# program under Program Files with one Start-menu shortcut and an "Apps and
# features" entry, whose shortcut starts the program, which speaks Russian
# when run by hand over an installed version, replaces that version when run
# silently, and whose quiet uninstaller takes everything away again; both
# close the running program, and where it does not close they change nothing
# and say so by their exit code, the uninstaller too when run as its entry's
# command says; an installed file another program holds stops the
# uninstaller before it removes anything. (The MSI package has its own test,
# windows_msi_test.sh.)
#
#     windows_packages_test.sh BUILD-DIR CPACK TOOLS-DIR WINDOWTEXTS.exe VERSION \
#         UNCLOSABLE.exe RUN-COMMAND.exe HOLDFILE.exe
#
# TOOLS-DIR holds the X tools of the Linux build (tests/e2e/tools);
# UNCLOSABLE.exe is a window with the program's caption that ignores
# WM_CLOSE, RUN-COMMAND.exe runs a command line as Windows runs it,
# HOLDFILE.exe holds a file open so that it cannot be removed.
# shellcheck source=wine_packages_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_packages_lib.sh"
e2e_arguments "BUILD-DIR CPACK TOOLS-DIR WINDOWTEXTS.exe VERSION UNCLOSABLE.exe RUN-COMMAND.exe HOLDFILE.exe" "$@"
build=$1 cpack=$2 tools=$3 windowtexts=$4 version=$5 unclosable=$6 run_command=$7 holdfile=$8

packages_begin "$tools" "$(realpath "$build")/wine-prefix-installer"
work=$E2E_WORK

folder_unix=$WINEPREFIX/drive_c/Program\ Files/Priznak5
programs_unix=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
shortcut=$programs_unix/$CAPTION.lnk
uninstall_key="$UNINSTALL_KEYS\\Priznak5"
zip_folder=

packages_are_made() {
    echo "== cpack"
    if (cd "$build" && "$cpack" -B "$work/packages" >"$work/cpack.log" 2>&1); then
        pass "cpack makes the Windows packages"
    else
        fail "cpack makes the Windows packages"
        sed 's/^/    /' "$work/cpack.log"
    fi
    shopt -s nullglob
    zips=("$work"/packages/*.zip)
    installers=("$work"/packages/*.exe)
    msis=("$work"/packages/*.msi)
    shopt -u nullglob
    check_eq "one ZIP, one installer and one MSI package" "1 1 1" \
        "${#zips[@]} ${#installers[@]} ${#msis[@]}"
}

zip_holds_the_program() {
    echo "== the ZIP"
    local listing
    listing=$(unzip -Z1 "${zips[0]}")
    zip_folder=$(basename "${zips[0]}" .zip)
    check_eq "the ZIP holds the program, its licence and notices in one folder" \
        "$zip_folder/LICENSE.txt $zip_folder/Priznak5.exe $zip_folder/THIRD-PARTY-NOTICES.txt" \
        "$(grep -v '/$' <<<"$listing" | LC_ALL=C sort | paste -sd' ')"
    check_eq "every file of the ZIP lies in its one folder" "" \
        "$(grep -vF "$zip_folder/" <<<"$listing" || true)"
    unzip -q "${zips[0]}" -d "$work/zip"
}

installer_describes_itself() {
    echo "== the installer"
    check_that "the installer is a 64-bit Windows program" is_64bit_gui_program "$installer"
    local info
    info=$(version_info "$installer" || true)
    check_eq "its version resource names the program" "$CAPTION" \
        "$(sed -n 's/^ProductName=//p' <<<"$info")"
    check_eq "... says what it is" "Установка программы «$CAPTION»" \
        "$(sed -n 's/^FileDescription=//p' <<<"$info")"
    check_eq "... and carries the program's version" "$version.0 $version" \
        "$(sed -n 's/^FixedProductVersion=//p' <<<"$info") $(sed -n 's/^ProductVersion=//p' <<<"$info")"
    check_eq "... and its maker" "$VENDOR" "$(sed -n 's/^CompanyName=//p' <<<"$info")"
    # The texts Explorer's Properties show a teacher. (In the C locale the
    # letters' range holds no Cyrillic.)
    check_eq "... every text of it in Russian" "" \
        "$(sed -n 's/^\(CompanyName\|FileDescription\|ProductName\|LegalCopyright\|Comments\)=//p' <<<"$info" |
            LC_ALL=C grep '[A-Za-z]' || true)"
}

# Debian 12's file says "PE32+ executable (GUI) x86-64", Debian 13's
# "PE32+ executable for MS Windows 5.02 (GUI), x86-64".
is_64bit_gui_program() {
    file -b "$1" | grep -Eq "^PE32\+ executable (for MS Windows [0-9.]+ )?\(GUI\),? x86-64"
}

# The folder of the Start menu's programs holds the one shortcut of the
# program: no folder, no "Uninstall" shortcut.
start_menu_entries() {
    (cd "$programs_unix" && find . -mindepth 1 -newer "$work/before-install" -printf '%P\n' | LC_ALL=C sort)
}

install_silently() {
    echo "== the installer, run silently"
    touch "$work/before-install"
    sleep 1
    if wine_job 120 wine "$installer" /S >"$work/install.log" 2>&1; then
        pass "the installer runs silently (/S) and ends with exit code 0"
    else
        fail "the installer runs silently (/S) and ends with exit code 0"
        sed 's/^/    /' "$work/install.log"
    fi
    check_installed "it"
}

# What an installation leaves: the files of the ZIP and the uninstaller, one
# shortcut, one entry. Each package strips its own copy of the files, and
# strip stamps the time into a PE header: names and sizes are compared, not
# bytes.
check_installed() {
    local who=$1 entry target
    check_eq "$who installs the files of the ZIP into $INSTALLED, and Uninstall.exe" \
        "> Uninstall.exe" \
        "$(diff <(files_of "$work/zip/$zip_folder") <(files_of "$folder_unix" | sed 's/^Uninstall.exe [0-9]*$/Uninstall.exe/') | grep '^[<>]' || true)"
    check_eq "... and one Start-menu shortcut \"$CAPTION\", and nothing else there" \
        "$CAPTION.lnk" "$(start_menu_entries)"
    target=$(link_target "$shortcut" 2>/dev/null || true)
    check_eq "... which starts the installed program" "$INSTALLED\\Priznak5.exe" "$target"
    check_eq "... and one \"Apps and features\" entry" "Priznak5" "$(program_entries | xargs)"
    entry=$(registry_key "$uninstall_key")
    check_eq "... of this version" "$version" "$(registry_value DisplayVersion <<<"$entry")"
    # In place (_?=), so that the command lasts as long as the removal.
    check_eq "... which uninstalls it with the installed uninstaller, in place" \
        "\"$INSTALLED\\Uninstall.exe\" _?=$INSTALLED" "$(registry_value UninstallString <<<"$entry")"
    check_eq "... quietly as well" "\"$INSTALLED\\Uninstall.exe\" /S _?=$INSTALLED" \
        "$(registry_value QuietUninstallString <<<"$entry")"
    check_eq "... and says where the program is" "$INSTALLED" \
        "$(registry_value InstallLocation <<<"$entry")"
    check_eq "... and how much room it takes, in KiB" "$(kib_of "$folder_unix")" \
        "$(registry_value EstimatedSize <<<"$entry")"
}

play_installed_program() {
    echo "== the installed program, started as its shortcut starts it"
    # Only the installed folder has the DLLs: the prefix has no path to the build's.
    play_program "$(link_target "$shortcut" 2>/dev/null || echo "$INSTALLED\\Priznak5.exe")"
}

# The texts of the installer's windows now on the screen (windowtexts).
screen_texts() {
    wine "$windowtexts" 2>/dev/null | tr -d '\r'
}

# Waits for a window on the screen that shows TEXT; the screen's texts are
# in $work/screen.txt.
_screen_shows() {
    screen_texts >"$work/screen.txt"
    grep -qF -- "$_wanted_text" "$work/screen.txt"
}

wait_for_text() {
    _wanted_text=$1
    wait_until 30 _screen_shows
}

# Passes NAME once a window shows TEXT; otherwise fails it, with what the
# screen shows instead.
check_screen_shows() {
    if wait_for_text "$1"; then
        pass "$2"
        return 0
    fi
    fail "$2"
    sed 's/^/    /' "$work/screen.txt"
    return 1
}

# Texts of the installer that hold a Latin letter: each must be Russian. The
# buttons of a message box are the system's, in the system's language (under
# wine here, English), and are left out with MESSAGE-BOX. (In the C locale
# the letters' range holds no Cyrillic.)
latin_texts() {
    local lines=$work/screen.txt
    if [ "${1:-}" = message-box ]; then
        sed -n 's/^text=//p' "$lines" | LC_ALL=C grep '[A-Za-z]' || true
    else
        sed -n 's/^text=//p; s/^button=[0-9]* //p' "$lines" | LC_ALL=C grep '[A-Za-z]' || true
    fi
}

installer_speaks_russian() {
    echo "== the installer, run by hand over the installed version"
    wine "$installer" >"$work/by-hand.log" 2>&1 &
    by_hand=$!
    e2e_children+=("$by_hand")
    if check_screen_shows "уже установлена" "it asks whether to remove the installed version first"; then
        check_eq "... in Russian" "" "$(latin_texts message-box)"
        check_that "... naming the installed version" grep -qF "версии $version уже установлена" "$work/screen.txt"
    fi
    # "Yes": remove it first, which the installation itself does; until then
    # the wizard's welcome page changes nothing.
    wine "$windowtexts" --press 6 >/dev/null 2>&1 || true
    if check_screen_shows "Далее" "... and shows its welcome page"; then
        check_eq "... in Russian, buttons included" "" "$(latin_texts)"
        check_eq "... every text whole" "" "$(clipped_texts)"
    fi
    if [ -n "${PRIZNAK5_SCREENSHOTS:-}" ]; then
        "$PACKAGES_TOOLS/xshot" "$PRIZNAK5_SCREENSHOTS/installer-welcome.png" || true
    fi
    # "Cancel" asks again before leaving, then "Yes" leaves.
    wine "$windowtexts" --press 2 >/dev/null 2>&1 || true
    if check_screen_shows "отменить установку" "cancelling asks for confirmation"; then
        check_eq "... in Russian" "" "$(latin_texts message-box)"
    fi
    wine "$windowtexts" --press 6 >/dev/null 2>&1 || true
    if wait_until 30 _by_hand_ended; then
        pass "... and the installer then ends"
    else
        fail "... and the installer then ends"
    fi
    check_installed "cancelled on its welcome page, the installer leaves the installed version as it was:"
}

# Texts of the installer's labels that do not fit their labels, read until the
# page holds still: under wine 10, beside other tests, a page's title was once
# in about four runs read as clipped right after the page came, before it had
# settled. A text clipped for good stays so for the two seconds.
clipped_texts() {
    local i
    for ((i = 0; i < 20; i++)); do
        screen_texts >"$work/screen.txt"
        grep -q '^clipped=' "$work/screen.txt" || return 0
        sleep 0.1
    done
    sed -n 's/^clipped=//p' "$work/screen.txt"
}

# The density of the screen, in dots per inch, as Windows' display settings
# set it (125 % is 120, 150 % is 144); wine's processes read it when they
# start.
set_screen_density() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wine_job 60 wineserver --wait || true
}

# The installer, run by hand over the installed version at DPI dots per inch
# and answered "Yes" to removing it first, goes through its pages to the end;
# the titles of its welcome and finish pages fit them whole.
install_by_hand_at() {
    local dpi=$1
    echo "== the installer, run by hand at $dpi dots per inch"
    set_screen_density "$dpi"
    touch "$work/before-install"
    sleep 1
    wine "$installer" >"$work/by-hand-$dpi.log" 2>&1 &
    by_hand=$!
    e2e_children+=("$by_hand")
    wait_for_text "уже установлена" || true
    wine "$windowtexts" --press 6 >/dev/null 2>&1 || true
    if check_screen_shows "Далее" "its welcome page shows"; then
        check_eq "... every text whole" "" "$(clipped_texts)"
        page_picture "installer-welcome-$dpi"
    fi
    wine "$windowtexts" --press 1 >/dev/null 2>&1 || true
    wait_for_text "Установить" || true
    wine "$windowtexts" --press 1 >/dev/null 2>&1 || true
    if check_screen_shows "Готово" "it installs and shows its finish page"; then
        check_eq "... every text whole" "" "$(clipped_texts)"
        page_picture "installer-finish-$dpi"
    fi
    wine "$windowtexts" --press 1 >/dev/null 2>&1 || true
    if wait_until 30 _by_hand_ended; then
        pass "... and the installer then ends"
    else
        fail "... and the installer then ends"
    fi
    check_installed "it"
    set_screen_density 96
}

page_picture() {
    if [ -n "${PRIZNAK5_SCREENSHOTS:-}" ]; then
        "$PACKAGES_TOOLS/xshot" "$PRIZNAK5_SCREENSHOTS/$1.png" || true
    fi
}

_by_hand_ended() {
    ! _xsession_alive "$by_hand"
}

reinstall_silently() {
    echo "== the installer, run silently over the installed version"
    touch "$work/before-install"
    sleep 1
    # The installed version goes first (the question's silent answer is
    # "Yes"); what is left must be one installation again.
    if wine_job 120 wine "$installer" /S >"$work/reinstall.log" 2>&1 && wine_job 60 wineserver --wait; then
        pass "it replaces the installed version and ends with exit code 0"
    else
        fail "it replaces the installed version and ends with exit code 0"
        sed 's/^/    /' "$work/reinstall.log"
    fi
    check_installed "it"
}

# The installed program, marked by a byte more at its end (which Windows'
# loader ignores), runs while the installer runs silently: the installer
# closes it as its own close does, and replaces it with the package's.
reinstall_while_running() {
    echo "== the installer, run silently while the installed program runs"
    printf '\0' >>"$folder_unix/Priznak5.exe"
    start_program "$INSTALLED\\Priznak5.exe"
    touch "$work/before-install"
    sleep 1
    if wine_job 120 wine "$installer" /S >"$work/reinstall-running.log" 2>&1 && wine_job 60 wineserver --wait; then
        pass "it ends with exit code 0"
    else
        fail "it ends with exit code 0"
        sed 's/^/    /' "$work/reinstall-running.log"
    fi
    program_ended_with 0 "it closes the program, which ends with exit code 0"
    check_installed "it"
}

# The uninstaller closes the running program as well, and removes it whole.
uninstall_while_running() {
    echo "== the uninstaller, run silently while the program runs"
    start_program "$INSTALLED\\Priznak5.exe"
    run_quiet_uninstaller
    program_ended_with 0 "it closes the program, which ends with exit code 0"
    check_removed
}

uninstall_quietly() {
    echo "== the uninstaller, run as the entry's QuietUninstallString says"
    run_quiet_uninstaller
    check_removed
}

# Runs the entry's QuietUninstallString as Windows would; its exit code must
# be the removal's, and the removal over when it returns.
run_quiet_uninstaller() {
    local expected=${1:-0} command status=0
    command=$(registry_key "$uninstall_key" | registry_value QuietUninstallString)
    wine_job 60 wine "$run_command" "$command" >"$work/uninstall.log" 2>&1 || status=$?
    if [ "$expected" = 0 ]; then
        check_eq "the uninstaller runs as its entry's QuietUninstallString says and ends with exit code 0" \
            0 "$status"
    else
        check_eq "the uninstaller, run as its entry's QuietUninstallString says, ends with exit code $expected" \
            "$expected" "$status"
    fi
    [ "$status" = "$expected" ] || sed 's/^/    /' "$work/uninstall.log"
    # Under wine, which lets no running program's file be moved, a copy of
    # the uninstaller removes its file and the folder once it has ended.
    if [ "$status" = 0 ]; then
        wait_until 30 _folder_gone || true
    fi
}

_folder_gone() {
    [ ! -e "$folder_unix" ]
}

# What an installation is, to compare before and after a refused change: its
# files and their sizes, its shortcut and its entry.
installation_state() {
    files_of "$folder_unix"
    test -f "$shortcut" && echo "shortcut $CAPTION.lnk"
    registry_key "$uninstall_key"
}

# A program that does not close (the stand-in in the place of the installed
# Priznak5.exe, which holds its file as the program does) stops the
# uninstaller and the installer, run silently: each ends with exit code 2
# and leaves the installation as it was.
refused_while_unclosable() {
    echo "== the uninstaller and the installer, run silently while the program does not close"
    local before status=0
    unclosable_start "$unclosable" "$folder_unix" "$work"
    before=$(installation_state)
    run_quiet_uninstaller 2
    check_eq "... and leaves the installation as it was" "$before" "$(installation_state)"
    wine_job 120 wine "$installer" /S >"$work/reinstall-unclosable.log" 2>&1 || status=$?
    check_eq "the installer, run silently, ends with exit code 2" 2 "$status"
    check_eq "... and leaves the installation as it was" "$before" "$(installation_state)"
    unclosable_end "$folder_unix" "$work"
}

# An installed file held open by another program, which Windows will not
# let go, stops the uninstaller before it removes anything: exit code 2,
# the installation as it was, and the uninstaller, run again once the file
# is free, removes it all.
refused_while_file_held() {
    echo "== the uninstaller, run silently while another program holds one of the installed files"
    local before holder
    wine_background "$holdfile" "$INSTALLED\\LICENSE.txt" >"$work/holdfile.out" 2>&1
    holder=$!
    e2e_children+=("$holder")
    _held_output=$work/holdfile.out
    wait_until 40 _file_held || true
    check_that "another program holds LICENSE.txt" _file_held
    before=$(installation_state)
    run_quiet_uninstaller 2
    check_eq "... and leaves the installation as it was" "$before" "$(installation_state)"
    kill -KILL "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
    wine_job 60 wineserver --wait || true
    echo "== ... and once the file is free again"
    run_quiet_uninstaller
    check_removed
}

# The holder's standard output is a Windows text file: its lines end in CR LF.
_file_held() {
    tr -d '\r' <"$_held_output" 2>/dev/null | grep -qx held
}

check_removed() {
    check_that "it removes $INSTALLED" test ! -e "$folder_unix"
    check_that "... the Start-menu shortcut" test ! -e "$shortcut"
    check_eq "... and the \"Apps and features\" entry" "" "$(program_entries)"
    check_eq "... and leaves no key of its own" "" "$(registry_key "HKLM\\Software\\$VENDOR")"
}

packages_are_made
if [ ${#zips[@]} -ne 1 ] || [ ${#installers[@]} -ne 1 ]; then
    e2e_summary
    exit 1
fi
installer=${installers[0]}
zip_holds_the_program
installer_describes_itself
packages_prefix
xsession_start
install_silently
play_installed_program
installer_speaks_russian
for dpi in 96 120 144; do
    install_by_hand_at "$dpi"
done
reinstall_silently
uninstall_quietly
install_silently
reinstall_while_running
refused_while_unclosable
uninstall_while_running
install_silently
refused_while_file_held
packages_end
