#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows packages of the build tree with CPack and checks what a
# teacher gets: a ZIP with one folder holding the whole program, and an
# installer, run silently under wine in a wine prefix of this test, that puts
# the same program under Program Files with a Start-menu shortcut and an
# "Apps and features" entry, whose shortcut starts the program, and whose
# uninstaller takes all three away again.
#
#     windows_packages_test.sh BUILD-DIR CPACK TOOLS-DIR
#
# TOOLS-DIR holds the X tools of the Linux build (tests/e2e/tools).
set -euo pipefail

usage="usage: windows_packages_test.sh BUILD-DIR CPACK TOOLS-DIR"
build=${1:?$usage}
cpack=${2:?$usage}
tools=${3:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../e2e/e2e_lib.sh
source "$here/../e2e/e2e_lib.sh"

if [ ! -x "$tools/xclose" ]; then
    echo "the X tools of the Linux build are missing in $tools: build the dev preset first" >&2
    exit 1
fi

readonly CAPTION=$PRIZNAK5_CAPTION
readonly INSTALLED='C:\Program Files\Priznak5'

# Kept between runs, but only after a run that passed, which ends with a clean
# uninstall; otherwise made afresh, so that every install starts with nothing
# of the program in the prefix.
prefix=$(realpath "$build")/wine-prefix-installer
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko; and no winemenubuilder, which would copy the Start-menu
# shortcut into the Linux desktop's menus under $HOME.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# wine reads and writes the Cyrillic names in the locale's character set.
export LC_ALL=C.UTF-8

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/windows-packages.XXXXXX")
work=$E2E_WORK
cleanup() {
    wineserver --kill 2>/dev/null || true
    e2e_cleanup
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Runs a wine command in the background, as a child ended by its pid on exit,
# and waits up to SECONDS for it; its exit code, or 124 when it hung (a
# dialog of a silent installer, say).
wine_job() {
    local limit=$1
    shift
    "$@" &
    local job=$!
    e2e_children+=("$job")
    if ! wait_until "$limit" process_ended "$job"; then
        echo "still running after $limit seconds: $*" >&2
        return 124
    fi
    wait "$job"
}

# The values of a registry key as `reg export` writes them, in UTF-8 (reg
# query would print the Cyrillic ones in the console's code page); nothing
# when the key is missing.
registry_key() {
    local file=$work/key.reg
    rm -f "$file"
    wine reg export "$1" "Z:${file//\//\\}" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
}

# One value of an exported key, its escapes (\\ and \") undone.
registry_value() {
    sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p" | sed -E 's/\\(.)/\1/g'
}

# The path a shell link starts: the local base path of its LinkInfo
# (MS-SHLLINK 2.3), which follows the header and the optional target ID list.
link_target() {
    local file=$1 flags at
    u32() { od -An -t u4 -j "$1" -N 4 "$file" | tr -d ' '; }
    u16() { od -An -t u2 -j "$1" -N 2 "$file" | tr -d ' '; }
    flags=$(u32 20)
    at=76
    if ((flags & 1)); then
        at=$((at + 2 + $(u16 76)))
    fi
    ((flags & 2)) || return 0
    at=$((at + $(u32 $((at + 16)))))
    strings -a -t d "$file" | awk -v at="$at" '$1 == at { sub(/^ *[0-9]+ /, ""); print }'
}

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
check_eq "one ZIP and one installer" "1 1" "${#zips[@]} ${#installers[@]}"

echo "== the ZIP"
folder=
if [ ${#zips[@]} -eq 1 ]; then
    listing=$(unzip -Z1 "${zips[0]}")
    folder=$(basename "${zips[0]}" .zip)
    for file in Priznak5.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
        styles/qwindowsvistastyle.dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll \
        LICENSE.txt; do
        check_that "the ZIP holds $folder/$file" grep -qxF "$folder/$file" <<<"$listing"
    done
    check_eq "every file of the ZIP lies in its one folder" "" \
        "$(grep -vF "$folder/" <<<"$listing" || true)"
    unzip -q "${zips[0]}" -d "$work/zip"
fi

if [ ${#installers[@]} -ne 1 ]; then
    e2e_summary
    exit 1
fi
installer=${installers[0]}

echo "== the installer"
check_that "the installer is a 64-bit Windows program" \
    grep -q "^PE32+ executable (GUI) x86-64" <<<"$(file -b "$installer")"

wineserver --kill 2>/dev/null || true
if [ ! -e "$prefix/.clean" ]; then
    rm -rf "$prefix"
    DISPLAY='' wineboot --init >/dev/null 2>&1
    wineserver --wait
fi
rm -f "$prefix/.clean"
xsession_start

folder_unix=$prefix/drive_c/Program\ Files/Priznak5
menu_unix=$prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/$CAPTION
shortcut=$menu_unix/$CAPTION.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Priznak5'

if wine_job 120 wine "$installer" /S >"$work/install.log" 2>&1; then
    pass "the installer runs silently (/S) and ends with exit code 0"
else
    fail "the installer runs silently (/S) and ends with exit code 0"
    sed 's/^/    /' "$work/install.log"
fi
# The installer carries the program of the ZIP, and an uninstaller. Each
# package strips its own copy of the files, and strip stamps the time into a
# PE header: names and sizes are compared, not bytes.
files_of() {
    (cd "$1" 2>/dev/null && find . -type f -printf '%P %s\n' | LC_ALL=C sort)
}
check_eq "it installs the files of the ZIP into $INSTALLED, and Uninstall.exe" \
    "> Uninstall.exe" \
    "$(diff <(files_of "$work/zip/$folder") <(files_of "$folder_unix" | sed 's/^Uninstall.exe [0-9]*$/Uninstall.exe/') | grep '^[<>]' || true)"

check_that "it makes the Start-menu shortcut \"$CAPTION\"" test -f "$shortcut"
target=$(link_target "$shortcut" 2>/dev/null || true)
check_eq "... which starts the installed program" "$INSTALLED\\Priznak5.exe" "$target"

entry=$(registry_key "$uninstall_key")
check_eq "its \"Apps and features\" entry names the program \"$CAPTION\"" "$CAPTION" \
    "$(registry_value DisplayName <<<"$entry")"
uninstaller=$(registry_value UninstallString <<<"$entry")
check_eq "... and uninstalls it with the installed uninstaller" "\"$INSTALLED\\Uninstall.exe\"" \
    "$uninstaller"

echo "== the installed program, started as its shortcut starts it"
# `wine start` on the shortcut itself returns before the program ends, with
# no exit code of it: the program is started at the path the shortcut names.
# Only the installed folder has the DLLs: the prefix has no path to the
# build's. wine's loader says which DLL it missed.
run_launch_command installed env WINEDEBUG=-all,err+module wine "${target:-$INSTALLED\\Priznak5.exe}"
if run_wait_window 40; then
    pass "the program shows its window \"$CAPTION\""
    "$tools/xclose" --delete "$run_win"
    run_wait_end 15 || true
    check_eq "closing the window ends the program with exit code 0" 0 "$run_exit"
else
    fail "the program shows its window \"$CAPTION\""
fi
# The program must not outlive this part, or the uninstaller would find its
# files in use.
process_ended "$run_ff" || kill -KILL "$run_ff" 2>/dev/null || true

echo "== the uninstaller, run silently as \"Apps and features\" runs it"
uninstaller=${uninstaller//\"/}
# The uninstaller runs from a copy of itself in the temporary folder, so
# that it can remove its own file; it is over when the prefix is idle.
if wine_job 60 wine "${uninstaller:-$INSTALLED\\Uninstall.exe}" /S >"$work/uninstall.log" 2>&1 &&
    wine_job 60 wineserver --wait; then
    pass "the uninstaller runs silently (/S) to its end"
else
    fail "the uninstaller runs silently (/S) to its end"
    sed 's/^/    /' "$work/uninstall.log"
fi
check_that "it removes $INSTALLED" path_absent "$folder_unix"
check_that "... the Start-menu shortcut and its folder" path_absent "$menu_unix"
check_eq "... the \"Apps and features\" entry" "" "$(registry_key "$uninstall_key")"
check_eq "... and the installer's own key, with its vendor's" "" \
    "$(registry_key 'HKLM\Software\Priznak5 developers')"
[ "$e2e_failed" -ne 0 ] || touch "$prefix/.clean"

e2e_summary
