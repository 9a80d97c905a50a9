#!/usr/bin/env bash
# Builds the program and passes every test: the normal build, the sanitizer
# build and a bounded fuzzing run. Installs missing Debian packages first.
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
