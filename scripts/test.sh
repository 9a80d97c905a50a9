#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and passes every test: the normal build, the sanitizer
# build, a bounded fuzzing run, the normal build again on Debian 13 (in a root
# made once per machine) and the Windows build under wine. Installs missing
# Debian packages first.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/ensure-packages.sh

jobs=$(nproc)
for preset in dev asan fuzz; do
    echo "== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    echo "== $preset: test"
    ctest --preset "$preset" -j"$jobs"
done

# Debian 13 in a root of its own, kept outside the tree (scripts/debian13).
echo "== debian13: the root"
debian13_root=$(scripts/debian13/make-root.sh | tail -n 1)
echo "== debian13: configure, build and test"
JOBS=$jobs scripts/debian13/enter-root.sh "$debian13_root" /src/scripts/debian13/suite.sh
echo "== debian13: the package installed into a bare Debian 13"
tests/install/debian13_package_test.sh build/dev "$(command -v cpack)" build/dev/tests/e2e/tools \
    "$(scripts/debian13/make-root.sh --bare | tail -n 1)"

# The Windows build needs Qt cross-built for Windows, made once per machine
# and kept outside the tree; its end-to-end test uses the X tools of the dev
# build above.
echo "== windows: Qt for Windows"
PRIZNAK5_WINDOWS_QT=$(scripts/windows/build-qt.sh | tail -n 1)
export PRIZNAK5_WINDOWS_QT
echo "== windows: configure and build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"
echo "== windows: test"
ctest --preset windows -j"$jobs"
