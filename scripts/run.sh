#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and starts it. Installs missing Debian packages first.
#
# With a display that answers, the program simply runs there and this script ends
# with its exit code. Without one, the program runs in a private X server (Xvfb
# with openbox); once its window has been drawn, a screenshot of the window is
# written to build/screenshot.png, and the program keeps running until it ends or
# this script is interrupted (Ctrl+C, SIGTERM), which ends the program and the
# X server.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/setup/ensure-packages.sh

cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)"

program="$top/build/dev/app/Priznak5"
[ -x "$program" ] || { echo "error: the build made no $program" >&2; exit 1; }

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$program"
fi

tools="$top/build/dev/tests/e2e/tools"
for tool in first-frame xshot; do
    [ -x "$tools/$tool" ] || { echo "error: $tools/$tool is missing (is BUILD_TESTING off?)" >&2; exit 1; }
done

# shellcheck source=../cmake/design.sh
source "$top/cmake/design.sh"
caption=$PRIZNAK5_CAPTION
screenshot="$top/build/screenshot.png"

# shellcheck source=../tests/harness/xsession.sh
source "$top/tests/harness/xsession.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/priznak5-run.XXXXXX")
watcher_pid=
program_pid=

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill -TERM "$program_pid" 2>/dev/null || true
    fi
    if [ -n "$watcher_pid" ]; then
        # The watcher reaps the program and then ends; it is only pushed when it hangs.
        local i
        for ((i = 0; i < 100; i++)); do
            kill -0 "$watcher_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -TERM "$watcher_pid" 2>/dev/null || true
        wait "$watcher_pid" 2>/dev/null || true
    fi
    xsession_stop
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "No display: starting the program in a private X server."
xsession_start --dbus

# first-frame starts the program, says when its window has been drawn, and then,
# with --keep, stays until the program ends and exits with its status.
mkfifo "$work/frame"
"$tools/first-frame" --keep --timeout 60 --name "$caption" -- "$program" >"$work/frame" &
watcher_pid=$!
exec {frame_fd}<"$work/frame"

window=
while read -r -u "$frame_fd" line; do
    case $line in
        pid=*) program_pid=${line#pid=} ;;
        window=*) window=${line#window=}; break ;;
    esac
done
if [ -z "$window" ]; then
    status=0
    wait "$watcher_pid" || status=$?
    watcher_pid=
    echo "error: the program did not show its window" >&2
    exit $((status == 0 ? 1 : status))
fi

"$tools/xshot" --window "$window" --frame "$screenshot"
echo "Screenshot of the window: $screenshot"
echo "The program runs on DISPLAY=$DISPLAY (pid $program_pid); press Ctrl+C to end it."

status=0
wait "$watcher_pid" || status=$?
watcher_pid=
program_pid=
exit "$status"
