#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and passes every test: the normal build, the sanitizer
# build, a bounded fuzzing run, the normal build again on Debian 13 (in a root
# made once per machine) and the Windows build under wine (in that root too).
# Installs missing Debian packages first.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/setup/ensure-packages.sh

jobs=$(nproc)
for preset in dev asan fuzz; do
    echo "== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    echo "== $preset: test"
    ctest --preset "$preset" -j"$jobs"
done

# Debian 13 in a root of its own, kept outside the tree (tests/harness/debian13).
echo "== debian13: the root"
debian13_root=$(tests/harness/debian13/make-root.sh | tail -n 1)
echo "== debian13: configure, build and test"
JOBS=$jobs tests/harness/debian13/enter-root.sh "$debian13_root" /src/tests/harness/debian13/suite.sh
echo "== debian13: the package installed into a bare Debian 13"
tests/install/debian13_package_test.sh build/dev "$(command -v cpack)" build/dev/tests/e2e/tools \
    "$(tests/harness/debian13/make-root.sh --bare | tail -n 1)"

# The Windows program, in the same Debian 13 root: Qt cross-built for Windows
# from Debian 13's own Qt source, made once per machine and kept in the
# host's cache outside the tree (fetching the source needs the network), then
# the windows preset and its tests under Debian 13's wine, the end-to-end ones
# judged with the X tools of the debian13 build above.
echo "== windows: Qt for Windows (in the Debian 13 root)"
JOBS=$jobs tests/harness/debian13/enter-root.sh --online "$debian13_root" \
    /src/scripts/setup/build-windows-qt.sh | tail -n 1
echo "== windows: configure, build and test (in the Debian 13 root)"
JOBS=$jobs tests/harness/debian13/enter-root.sh "$debian13_root" /src/tests/harness/windows/suite.sh
