#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside the Debian 13 root (enter-root.sh), from the checkout at /src: proves the
# set-up command, builds the debian13 preset and passes its suite, the end-to-end
# tests under Debian 13's window managers and its Wayland sessions included.
set -euo pipefail

cd /src
# The root was made with these packages; this proves the list is whole there.
scripts/setup/ensure-packages.sh
jobs=${JOBS:-$(nproc)}
cmake --preset debian13 >/dev/null
cmake --build --preset debian13 -j"$jobs"
ctest --preset debian13 -j"$jobs"
