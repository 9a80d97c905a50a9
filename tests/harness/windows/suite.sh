#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside the Debian 13 root (tests/harness/debian13/enter-root.sh), from the checkout
# at /src: builds the windows preset against Qt for Windows from build-windows-qt.sh
# (cross-built from Debian 13's own Qt source, with its host tools and MinGW)
# and passes its tests under Debian 13's wine. The end-to-end tests judge the
# program with the X tools of the debian13 build (tests/harness/debian13/suite.sh).
set -euo pipefail

cd /src
jobs=${JOBS:-$(nproc)}
# Built and cached by a run with the network (build-windows-qt.sh prints the cached
# prefix at once when it is there).
PRIZNAK5_WINDOWS_QT=$(scripts/setup/build-windows-qt.sh | tail -n 1)
export PRIZNAK5_WINDOWS_QT
# A build folder configured from another checkout path (the host's, where the
# Windows program used to be built) cannot be configured here again.
cache=build/windows/CMakeCache.txt
if [ -f "$cache" ] && ! grep -qx 'CMAKE_HOME_DIRECTORY:INTERNAL=/src' "$cache"; then
    rm -rf build/windows
fi
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"
ctest --preset windows -j"$jobs"
