#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of scripts/setup/debian-packages.txt that are missing:
# those of every release, and those marked for the Debian release this machine
# runs. As root it uses apt-get directly, otherwise sudo; without either it names
# the packages and stops.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
release=${release%%.*}
case $release in
12 | 13) ;;
*) echo "warning: Debian $release is neither 12 nor 13; installing Debian 13's packages" >&2
   release=13 ;;
esac

# A name, optionally followed by "[debian N]": kept when N is this release.
mapfile -t wanted < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/debian-packages.txt" |
    awk -v release="$release" '
        NF == 1 { print $1; next }
        $2 == "[debian" && $3 == release "]" { print $1 }')

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
else
    echo "error: these Debian packages are missing and neither root nor sudo is available:" >&2
    echo "    ${missing[*]}" >&2
    echo "install them with: apt-get install ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
