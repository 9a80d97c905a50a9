#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a Debian 13 ("trixie") root with debootstrap and keeps it in the user's
# cache, outside the checkout, for the tests that prove the program on Debian 13:
#
#     make-root.sh           the project's own packages installed in it, as
#                            scripts/setup/ensure-packages.sh installs them on a fresh
#                            Debian 13 machine
#     make-root.sh --bare    nothing but a minimal Debian 13, to install the
#                            program's package into
#
# Prints the root's path on its last line. A root is named after a hash of
# everything that shapes it (this script, the package list and its installer),
# so it is made once per machine and again when one of those changes; of the
# older roots of the same kind, all but the latest are removed then (that one
# may still be in use by a run that began before the change). Needs root, debootstrap and the
# network to Debian's archive, which is the one these machines are configured
# with: its address is read from apt's sources, never written here.
set -euo pipefail

kind=full
if [ "${1:-}" = --bare ]; then
    kind=bare
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
setup=$(cd "$here/../../../scripts/setup" && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/priznak5
suite=trixie

[ "$(id -u)" -eq 0 ] || { echo "make-root.sh: making a root needs root" >&2; exit 1; }

inputs=("$here/make-root.sh")
[ "$kind" = full ] && inputs+=("$setup/ensure-packages.sh" "$setup/debian-packages.txt")
key=$(cat "${inputs[@]}" | sha256sum | cut -c1-12)
root=$cache/debian13-$kind-$key
if [ -f "$root/.complete" ]; then
    echo "$root"
    exit 0
fi

# The archive of the configured Debian sources (deb822 or one-line), and its
# security archive when there is one.
archive_uri() {
    local pattern=$1 file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        awk -v want="$pattern" '
            /^[[:space:]]*$/ { if (uris != "" && suites ~ want) { print uris; exit } uris = ""; suites = "" }
            /^URIs:/ { uris = $2 }
            /^Suites:/ { suites = $0 }
            END { if (uris != "" && suites ~ want) print uris }' "$file"
    done
    if [ -f /etc/apt/sources.list ]; then
        awk -v want="$pattern" '$1 == "deb" && $3 ~ want { print $2 }' /etc/apt/sources.list
    fi
}
mirror=$(archive_uri '[[:space:]]bookworm([[:space:]]|$)|[[:space:]]trixie([[:space:]]|$)' | head -n 1)
security=$(archive_uri 'security' | head -n 1)
[ -n "$mirror" ] || { echo "make-root.sh: no Debian archive in apt's sources" >&2; exit 1; }

command -v debootstrap >/dev/null || { echo "make-root.sh: debootstrap is missing" >&2; exit 1; }

work=$root.partial
rm -rf "$work"
mkdir -p "$cache"
echo "== making a Debian 13 root ($kind) in $root" >&2
debootstrap --variant=minbase --include=ca-certificates,iproute2 \
    --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    "$suite" "$work" "$mirror" >"$cache/debootstrap-$kind.log" 2>&1 \
    || { tail -n 30 "$cache/debootstrap-$kind.log" >&2; exit 1; }

{
    printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "$mirror" "$suite" "$suite"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    if [ -n "$security" ]; then
        printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' "$security" "$suite"
        printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    fi
} >"$work/etc/apt/sources.list.d/debian.sources"
rm -f "$work/etc/apt/sources.list"
# Services are never started inside the root by a package's installation.
printf '#!/bin/sh\nexit 101\n' >"$work/usr/sbin/policy-rc.d"
chmod +x "$work/usr/sbin/policy-rc.d"

"$here/enter-root.sh" --online "$work" apt-get update -qq
if [ "$kind" = full ]; then
    "$here/enter-root.sh" --online "$work" /src/scripts/setup/ensure-packages.sh
fi
"$here/enter-root.sh" --online "$work" apt-get clean

shopt -s nullglob
finished=("$cache/debian13-$kind-"*/.complete)
if [ ${#finished[@]} -gt 1 ]; then
    ls -1dt "${finished[@]}" | sed -n '2,$p' | while read -r done; do
        rm -rf "${done%/.complete}"
    done
fi
mv "$work" "$root"
touch "$root/.complete"
echo "$root"
