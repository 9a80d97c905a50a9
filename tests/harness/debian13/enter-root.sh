#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as root inside a Debian root made by make-root.sh, with the
# checkout at /src:
#
#     enter-root.sh [--online] ROOT COMMAND [ARG...]
#
# The root gets its own mount, process and network namespaces, so that every
# mount made for it (proc, sys, dev, a private /dev/shm and /tmp, the checkout)
# is undone when the command ends, however it ends, every process it started
# ends with it, and its X servers' abstract sockets cannot meet the host's.
# Without --online it has no network but its loopback; with it, the host's
# network (to install packages).
#
# The host's project cache (${XDG_CACHE_HOME:-~/.cache}/priznak5) is bound into
# the root at the same path, read-write, and XDG_CACHE_HOME points at its
# parent there, so that what is built once inside (Qt for Windows by
# scripts/setup/build-windows-qt.sh) outlives the command and is found again by the
# next one. The roots themselves live in that cache, so a root sees its own
# folder inside it; nothing walks it.
set -euo pipefail

network=(--net)
if [ "${1:-}" = --online ]; then
    network=()
    shift
fi
usage="usage: enter-root.sh [--online] ROOT COMMAND [ARG...]"
root=${1:?$usage}
shift
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
[ -x "$root/bin/bash" ] || { echo "enter-root.sh: $root is no Debian root" >&2; exit 1; }
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
cache_home=${XDG_CACHE_HOME:-$HOME/.cache}
mkdir -p "$cache_home/priznak5"
cache_home=$(cd "$cache_home" && pwd -P)

export ROOT=$root TOP=$top CACHE_HOME=$cache_home
exec unshare --mount --propagation private --pid --fork --kill-child "${network[@]}" \
    bash -euo pipefail -c '
        mount -t proc proc "$ROOT/proc"
        mount --rbind /sys "$ROOT/sys"
        mount --rbind /dev "$ROOT/dev"
        mount -t tmpfs -o mode=1777 tmpfs "$ROOT/dev/shm"
        mount -t tmpfs -o mode=1777 tmpfs "$ROOT/tmp"
        mkdir -p "$ROOT/src"
        mount --bind "$TOP" "$ROOT/src"
        mkdir -p "$ROOT$CACHE_HOME/priznak5"
        mount --bind "$CACHE_HOME/priznak5" "$ROOT$CACHE_HOME/priznak5"
        if [ -f /etc/resolv.conf ]; then
            cp -L /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null || true
        fi
        ip link set lo up 2>/dev/null || true
        exec chroot "$ROOT" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
            XDG_CACHE_HOME="$CACHE_HOME" \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            JOBS="${JOBS:-$(nproc)}" "$@"
    ' enter-root "$@"
