#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and its packages twice, from two clean clones of the
# sources' last commit, and wants the two programs and each two packages byte
# for byte the same. The second clone lies in a folder of another name and
# depth, its files carry other times, and it is compiled with another umask
# and in another time zone; SOURCE_DATE_EPOCH is not given, so the build takes
# the commit's time, which every file in a Debian package must then carry.
# Only the program and what the packages hold are built. Changes not yet
# committed are not in the clones.
#
#     packages_reproducible_test.sh SOURCE-DIR CMAKE CPACK PROGRAM [CONFIGURE-ARGUMENT...]
#
# PROGRAM is the program's path in a build folder; the configure arguments
# make the clones' builds like the one being tested.
set -euo pipefail

usage="usage: packages_reproducible_test.sh SOURCE-DIR CMAKE CPACK PROGRAM [CONFIGURE-ARGUMENT...]"
source_dir=${1:?$usage}
cmake=${2:?$usage}
cpack=${3:?$usage}
program=${4:?$usage}
shift 4
configure_arguments=("$@")

if ! git -C "$source_dir" rev-parse --verify --quiet HEAD >/dev/null; then
    echo "$source_dir is no git checkout with a commit: nothing to clone"
    exit 77
fi

# One commit for both clones: a commit made while the test runs must not give
# the second clone other sources and another time.
commit=$(git -C "$source_dir" rev-parse --verify HEAD)
work=$(mktemp -d "${TMPDIR:-/tmp}/packages-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

clone() {
    git -c advice.detachedHead=false clone --quiet --no-hardlinks --no-checkout "$source_dir" "$1"
    git -c advice.detachedHead=false -C "$1" checkout --quiet "$commit"
}

# Builds the program in the clone DIR and makes the packages in DIR/packages.
build_packages() {
    local dir=$1
    "$cmake" -S "$dir" -B "$dir/build" -G Ninja "${configure_arguments[@]}" \
        -DBUILD_TESTING=OFF -DPRIZNAK5_WITH_BENCHMARKS=OFF >"$dir/configure.log" 2>&1 || {
        cat "$dir/configure.log"
        return 1
    }
    "$cmake" --build "$dir/build" -j"$(nproc)" >"$dir/build.log" 2>&1 || {
        cat "$dir/build.log"
        return 1
    }
    # cpack gives a Debian package's own three members the permissions of its
    # umask; packages are made with the usual one.
    (cd "$dir/build" && umask 0022 && "$cpack" -B "$dir/packages" >"$dir/cpack.log" 2>&1) || {
        cat "$dir/cpack.log"
        return 1
    }
}

# Says whether the files FIRST and SECOND are the same, and how they differ
# when they are not.
same_files() {
    if cmp "$1" "$2"; then
        echo "the same: $(basename "$1"), $(stat -c %s "$1") bytes"
        return 0
    fi
    if command -v diffoscope >/dev/null; then
        diffoscope --max-report-size 200000 "$1" "$2" || true
    else
        cmp -l "$1" "$2" | head -n 20
    fi
    return 1
}

echo "== the program and the packages of $(git -C "$source_dir" log -1 --format='%h (%ci)' "$commit")"
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
    echo "(the working tree has changes that are not committed: they are not tested here)"
fi
first=$work/one
second=$work/the-second-clone/of/the/sources
clone "$first"
build_packages "$first"
(
    umask 0002
    export TZ=Asia/Vladivostok
    clone "$second"
    find "$second" -path "$second/.git" -prune -o -exec touch -h -d '2001-02-03 04:05:06' {} +
    build_packages "$second"
)

failed=0
same_files "$first/build/$program" "$second/build/$program" || failed=1
# Every file cpack makes but the description that its External generator
# writes for the script that makes a package, which names the build's folders.
packages=()
for file in "$first"/packages/*; do
    [ -f "$file" ] && [[ $file != *.json ]] && packages+=("$file")
done
if [ ${#packages[@]} -eq 0 ]; then
    echo "cpack made no package"
    exit 1
fi
for package in "${packages[@]}"; do
    name=$(basename "$package")
    if [ ! -f "$second/packages/$name" ]; then
        echo "the second build made no $name"
        failed=1
        continue
    fi
    same_files "$package" "$second/packages/$name" || failed=1
done

# The times in a Debian package are the commit's.
commit_time=$(git -C "$source_dir" log -1 --format=%ct "$commit")
expected=$(date -u -d "@$commit_time" '+%Y-%m-%d %H:%M:%S')
shopt -s nullglob
for package in "$first"/packages/*.deb; do
    times=$(dpkg-deb --fsys-tarfile "$package" | TZ=UTC tar -tv --full-time |
        awk '{ print $4, $5 }' | sort -u)
    if [ "$times" = "$expected" ]; then
        echo "every file in $(basename "$package") carries the commit's time, $expected UTC"
    else
        echo "the files in $(basename "$package") carry the times"
        echo "$times"
        echo "where the commit's time, $expected UTC, is expected"
        failed=1
    fi
done
exit "$failed"
