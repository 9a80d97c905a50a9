#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The notices shipped beside the Windows program name every library that the
# cross-built Qt bundles and links into it: a Qt built with another feature
# (an image plugin, say) brings a library whose licence asks for its notice.
#
#     third_party_notices_test.sh QT-PREFIX NOTICES-FILE
set -euo pipefail
qt=$1 notices=$2

# The name of each notice: the line after each rule of equals signs.
names=$(awk 'previous ~ /^=+$/ && NF { print tolower($0) } { previous = $0 }' "$notices")

failed=0
for library in "$qt"/lib/libQt6Bundled*.a; do
    [ -e "$library" ] || { echo "FAIL: no bundled library in $qt/lib"; exit 1; }
    name=$(basename "$library" .a)
    name=${name#libQt6Bundled}
    if grep -qF -- "${name,,}" <<<"$names"; then
        echo "ok: $name has its notice"
    else
        echo "FAIL: $name is linked in, but $notices has no notice for it"
        failed=1
    fi
done
exit "$failed"
