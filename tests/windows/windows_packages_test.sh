#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows packages of the build tree with CPack and checks what a
# teacher gets: a ZIP with one folder holding the whole program, and an
# installer that makes a Start-menu entry and an uninstaller that takes the
# program and the entry away again.
#
#     windows_packages_test.sh BUILD-DIR CPACK
set -euo pipefail

usage="usage: windows_packages_test.sh BUILD-DIR CPACK"
build=${1:?$usage}
cpack=${2:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../e2e/e2e_lib.sh
source "$here/../e2e/e2e_lib.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/windows-packages.XXXXXX")
trap 'rm -rf "$work"' EXIT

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
if [ ${#zips[@]} -eq 1 ]; then
    listing=$(unzip -Z1 "${zips[0]}")
    folder=$(basename "${zips[0]}" .zip)
    for file in Priznak5.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
        libstdc++-6.dll LICENSE.txt; do
        check_that "the ZIP holds $folder/$file" grep -qxF "$folder/$file" <<<"$listing"
    done
    check_eq "every file of the ZIP lies in its one folder" "" \
        "$(grep -vF "$folder/" <<<"$listing" || true)"
fi

echo "== the installer"
# Debian's NSIS makes 32-bit installers, which Debian's wine64 cannot start
# without the i386 wine32; the installer is judged by its file and by the
# script CPack made it from.
if [ ${#installers[@]} -eq 1 ]; then
    check_that "the installer is an NSIS installer for Windows" \
        eval 'file -b "${installers[0]}" | grep -q "Nullsoft Installer"'
    script=$work/packages/_CPack_Packages/win64/NSIS/project.nsi
    entry='$SMPROGRAMS\$STARTMENU_FOLDER\Признак делимости на 5.lnk'
    check_that "the installer is a Unicode one (the names are Cyrillic)" grep -qx 'Unicode true' "$script"
    check_that "it makes the Start-menu entry \"Признак делимости на 5\" for Priznak5.exe" \
        grep -qF "CreateShortCut \"$entry\" \"\$INSTDIR\\.\\Priznak5.exe\"" "$script"
    check_that "it writes an uninstaller" grep -qF 'WriteUninstaller "$INSTDIR\Uninstall.exe"' "$script"
    check_that "the uninstaller removes the program" grep -qF 'Delete "$INSTDIR\Priznak5.exe"' "$script"
    check_that "... its platform plugin" grep -qF 'Delete "$INSTDIR\platforms\qwindows.dll"' "$script"
    check_that "... and the Start-menu entry" \
        grep -qF 'Delete "$SMPROGRAMS\$MUI_TEMP\Признак делимости на 5.lnk"' "$script"
fi

e2e_summary
