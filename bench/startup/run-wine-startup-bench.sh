#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the Windows program under wine: the time from exec to the first
# drawn frame of the main window and the peak resident memory, against two
# floors built with the same Qt:
#   quick Qt   a quick Qt Widgets window with the same texts and cards
#   bare Qt    a bare Qt Widgets window, no text
# in a private X session with openbox and a wine prefix set up as a Russian PC
# (tests/windows/russian_pc.sh), its wineserver kept running between starts,
# as it is on Windows, where the system is up before the program starts. The
# starts alternate round by round; each round's time is divided by each
# floor's in the same round, and the medians of those ratios are printed. It
# first says how many font families wine offers: about 2,000 show a start
# that pays for each of them. It prints figures and never fails on them; it
# fails only when the measuring itself does not work.
#
#     run-wine-startup-bench.sh [--runs N] [--build DIR] [--tools DIR]
#
# DIR defaults to build/windows (its Priznak5.exe and the floors), the
# tools (first-frame) to build/debian13/tests/e2e/tools: it runs in the Debian
# 13 root (tests/harness/debian13/enter-root.sh), where both are built.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runs=10
build=$top/build/windows
tools=$top/build/debian13/tests/e2e/tools

usage() {
    sed -n '17,17p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,5\}//' >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case $1 in
        --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
        --build) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
        --tools) [ $# -ge 2 ] || usage; tools=$2; shift 2 ;;
        *) usage ;;
    esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "--runs needs a positive whole number" >&2; exit 2; }

declare -A path_of=([program]=$build/Priznak5.exe
    [quick_qt]=$build/quick_qt_window.exe
    [bare_qt]=$build/bare_qt_window.exe)
declare -A label_of=([program]="program" [quick_qt]="quick Qt" [bare_qt]="bare Qt")
subjects=(program quick_qt bare_qt)
for file in "$tools/first-frame" "${path_of[@]}"; do
    [ -x "$file" ] || [ -f "$file" ] || { echo "error: $file is missing; build it first" >&2; exit 1; }
done
caption="Признак делимости на 5"

# shellcheck source=../../tests/harness/xsession.sh
source "$top/tests/harness/xsession.sh"
# shellcheck source=startup_stats.sh
source "$top/bench/startup/startup_stats.sh"
# shellcheck source=../../tests/windows/russian_pc.sh
source "$top/tests/windows/russian_pc.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/wine-startup-bench.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver_pid=
cleanup() {
    wineserver --kill 2>/dev/null || true
    [ -z "$wineserver_pid" ] || wait "$wineserver_pid" 2>/dev/null || true
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

russian_pc_locale "$work/locales"
DISPLAY='' wineboot --init >/dev/null 2>&1
wineserver --wait
russian_pc_fonts "$WINEPREFIX"
# wine offers its programs fontconfig's fonts beside the prefix's own.
font_families wine "$WINEPREFIX/drive_c/windows/Fonts"
xsession_start
wineserver --foreground --persistent &
wineserver_pid=$!

# Each program runs as wine itself, so that the window's _NET_WM_PID is the
# process first-frame started; each start ends through the window manager.
measure() {
    local name=$1
    shift
    first_frame_run "$name" "$tools/first-frame" --close --name "$caption" --timeout 60 -- wine "$@"
}

# Warm-up: wine's own start in the prefix, the page cache, the fonts.
for subject in "${subjects[@]}"; do
    measure "$subject" "${path_of[$subject]}"
done
for ((run = 1; run <= runs; run++)); do
    for subject in "${subjects[@]}"; do
        measure "$subject" "${path_of[$subject]}"
        value first_frame_us >>"$work/$subject.us"
        value max_rss_kib >>"$work/$subject.kib"
    done
done


echo
echo "Start-up under wine to the main window's first drawn frame, $runs round(s):"
printf '  %-10s %10s %10s %10s %14s\n' "" "median ms" "min ms" "max ms" "peak RSS MiB"
for subject in "${subjects[@]}"; do
    read -r med min max < <(stats "$work/$subject.us")
    read -r kib _ _ < <(stats "$work/$subject.kib")
    awk -v l="${label_of[$subject]}" -v med="$med" -v min="$min" -v max="$max" -v kib="$kib" \
        'BEGIN { printf "  %-10s %10.1f %10.1f %10.1f %14.1f\n", l, med / 1000, min / 1000, max / 1000, kib / 1024 }'
done
echo
echo "program / floor, median of the per-round time ratios (min-max):"
for floor in quick_qt bare_qt; do
    round_ratios "$work/program.us" "$work/$floor.us" "$work/ratio.$floor"
    read -r med min max < <(stats "$work/ratio.$floor")
    awk -v l="${label_of[$floor]}" -v med="$med" -v min="$min" -v max="$max" \
        -v t="$([ "$floor" = bare_qt ] && echo 1.00 || echo 1.10)" 'BEGIN {
            printf "  %-10s time x%.2f (%.2f-%.2f)%s\n", l, med, min, max,
                t != "" ? sprintf(" target <= %s", t) : ""
        }'
done
