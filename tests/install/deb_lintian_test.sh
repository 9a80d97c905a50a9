#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of the build tree with CPack and has lintian judge
# it: no error and no warning.
#
#     deb_lintian_test.sh BUILD-DIR CPACK
set -euo pipefail

usage="usage: deb_lintian_test.sh BUILD-DIR CPACK"
build=${1:?$usage}
cpack=${2:?$usage}

work=$(mktemp -d "${TMPDIR:-/tmp}/deb-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    exit 1
}
shopt -s nullglob
packages=("$work"/*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "expected one package, found: ${packages[*]}"; exit 1; }
echo "== lintian ${packages[0]##*/}"
lintian --fail-on error,warning --tag-display-limit 0 "${packages[0]}"
