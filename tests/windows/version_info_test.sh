#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's version resource as Explorer's Properties and the Task
# Manager read it: the string table that the first "Translation" pair names,
# with the Cyrillic names intact, and the project's version in the fixed
# fields and in the strings.
#
#     version_info_test.sh PROGRAM.exe VERSION
set -euo pipefail

usage="usage: version_info_test.sh PROGRAM.exe VERSION"
program=${1:?$usage}
version=${2:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

IFS=. read -r major minor patch _ <<<"$version"
expected="Language=1049
FixedFileVersion=$major.$minor.$patch.0
FixedProductVersion=$major.$minor.$patch.0
Translation=041904b0
StringTables=041904b0
CompanyName=Разработчики программы «Признак делимости на 5»
FileDescription=Признак делимости на 5
FileVersion=$version
InternalName=Priznak5
LegalCopyright=© 2026, разработчики программы «Признак делимости на 5»
OriginalFilename=Priznak5.exe
ProductName=Признак делимости на 5
ProductVersion=$version"

# Debian's Python, whatever python3 the PATH finds.
actual=$(/usr/bin/python3 "$here/versioninfo.py" "$program")
if [ "$actual" = "$expected" ]; then
    echo "ok: the version resource of $(basename "$program") holds what Windows shows"
else
    echo "FAIL: the version resource of $program:"
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/    /'
    exit 1
fi
