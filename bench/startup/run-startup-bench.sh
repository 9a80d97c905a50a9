#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark: the time from exec to the first drawn frame of the main window
# and the peak resident memory of the program, against its floors, in a private X
# session with openbox and a private D-Bus session bus, as on a desktop:
#   quick Qt   a quick Qt Widgets window with the same texts and cards
#   text       a Qt tool window drawing one line of Cyrillic text, fontconfig given
#              a minimal configuration before Qt starts
#   bare Qt    a bare Qt Widgets window, no text
#   bare Xlib  a bare Xlib window
# The starts alternate round by round; each round's time is divided by each floor's
# time in the same round, and the medians of those ratios are printed with their
# targets. Then the instructions spent up to the first frame, counted by callgrind.
# It first says how many font families there are: about 2,000 show a start that
# pays for each of them.
# It prints figures and never fails on them; it fails only when the measuring
# itself does not work.
#
#     run-startup-bench.sh [--runs N] [--no-callgrind] [--build DIR]
#                          [--first-frame PATH] [--floors DIR] [PROGRAM]
#
# PROGRAM defaults to DIR/app/Priznak5 and DIR to build/dev; the floors are looked
# for in DIR/bench/startup, first-frame in DIR/tests/e2e/tools.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../../cmake/design.sh
source "$top/cmake/design.sh"
caption=$PRIZNAK5_CAPTION

runs=30
callgrind=1
build="$top/build/dev"
first_frame=
floors=
program=

usage() {
    sed -n '18,20p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,5\}//' >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case $1 in
        --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
        --no-callgrind) callgrind=0; shift ;;
        --build) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
        --first-frame) [ $# -ge 2 ] || usage; first_frame=$2; shift 2 ;;
        --floors) [ $# -ge 2 ] || usage; floors=$2; shift 2 ;;
        -h|--help) usage ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) [ -z "$program" ] || usage; program=$1; shift ;;
    esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "--runs needs a positive whole number" >&2; exit 2; }
first_frame=${first_frame:-$build/tests/e2e/tools/first-frame}
floors=${floors:-$build/bench/startup}
program=${program:-$build/app/Priznak5}

declare -A path_of=([program]=$program [quick_qt]=$floors/quick_qt_window
    [text]=$floors/text_window [bare_qt]=$floors/bare_qt_window
    [bare_xlib]=$floors/bare_xlib_window)
declare -A label_of=([program]="program" [quick_qt]="quick Qt" [text]="text"
    [bare_qt]="bare Qt" [bare_xlib]="bare Xlib")
# The program may paint another window before its main window (the taskbar
# entry's, where the platform shows it first); the dump that holds a paint of
# one of the main window's labels is the one of its first frame.
# A floor has one window: its first painted frame is its first flush.
declare -A frame_marker=([program]="TLabel::paintEvent")

for helper in "$first_frame" "${path_of[quick_qt]}" "${path_of[text]}" \
    "${path_of[bare_qt]}" "${path_of[bare_xlib]}"; do
    [ -x "$helper" ] || { echo "error: $helper is missing; build it first" >&2; exit 1; }
done
subjects=(program quick_qt text bare_qt bare_xlib)
if [ ! -x "$program" ]; then
    echo "note: the program $program is missing; measuring only the floors"
    subjects=(quick_qt text bare_qt bare_xlib)
fi
if [ "$callgrind" -eq 1 ]; then
    for tool in valgrind callgrind_control; do
        command -v "$tool" >/dev/null 2>&1 ||
            { echo "error: $tool is missing (Debian package valgrind)" >&2; exit 1; }
    done
fi

# shellcheck source=../../tests/harness/xsession.sh
source "$top/tests/harness/xsession.sh"
# shellcheck source=startup_stats.sh
source "$top/bench/startup/startup_stats.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/startup-bench.XXXXXX")
cleanup() {
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The program offers fontconfig only its own families; the floors take them all.
font_families "the floors"
xsession_start --dbus

# One measured start; its key=value lines go to $work/last.out. Each start is
# ended as a user ends it, through the window manager: killed right at its first
# frame, the program could die while openbox is still taking on a window it has
# just mapped (the taskbar entry's), and openbox would then keep the dead window
# and ignore the next client's window that gets the same id.
measure() {
    local name=$1
    shift
    first_frame_run "$name" "$first_frame" --close --name "$caption" "$@"
}

# Warm-up: the page cache and the font caches, so that the first measured run is
# not the only one that pays for them.
for subject in "${subjects[@]}"; do
    measure "$subject" --timeout 60 -- "${path_of[$subject]}"
done

# Alternating, so that drift in the machine's load spreads over all of them.
for ((run = 1; run <= runs; run++)); do
    for subject in "${subjects[@]}"; do
        measure "$subject" --timeout 60 -- "${path_of[$subject]}"
        echo "$(value first_frame_us)" >>"$work/$subject.us"
        echo "$(value max_rss_kib)" >>"$work/$subject.kib"
        echo "$(value cpu_us)" >>"$work/$subject.cpu"
    done
done

echo
echo "Start-up to the main window's first drawn frame, $runs round(s), exec to frame:"
printf '  %-10s %10s %10s %10s %14s %12s\n' "" "median ms" "min ms" "max ms" "peak RSS MiB" "on CPU ms"
declare -A median_kib
for subject in "${subjects[@]}"; do
    read -r med min max < <(stats "$work/$subject.us")
    read -r kib _ _ < <(stats "$work/$subject.kib")
    read -r cpu _ _ < <(stats "$work/$subject.cpu")
    median_kib[$subject]=$kib
    awk -v l="${label_of[$subject]}" -v med="$med" -v min="$min" -v max="$max" -v kib="$kib" -v cpu="$cpu" \
        'BEGIN { printf "  %-10s %10.1f %10.1f %10.1f %14.1f %12.1f\n", l, med / 1000, min / 1000, max / 1000, kib / 1024, cpu / 1000 }'
done
echo "  (on CPU: the median time the threads ran up to the frame; the rest of the time"
echo "  to the frame went to waiting for the X server, the window manager and the disk)"

# The ratio of each round, then their median: a round's starts ran side by side.
round_ratio() {
    local floor=$1
    round_ratios "$work/program.us" "$work/$floor.us" "$work/ratio.$floor"
    read -r med min max < <(stats "$work/ratio.$floor")
    echo "$med $min $max"
}

if [ -n "${median_kib[program]:-}" ]; then
    echo
    echo "program / floor, median of the per-round time ratios (min-max), peak RSS difference:"
    declare -A target_of=([quick_qt]=0.85 [text]=1.05 [bare_qt]= [bare_xlib]=)
    for floor in quick_qt text bare_qt bare_xlib; do
        read -r med min max < <(round_ratio "$floor")
        awk -v l="${label_of[$floor]}" -v med="$med" -v min="$min" -v max="$max" \
            -v t="${target_of[$floor]}" -v pk="${median_kib[program]}" -v fk="${median_kib[$floor]}" \
            -v tm="$([ "$floor" = text ] && echo 0.5)" 'BEGIN {
                printf "  %-10s time x%.2f (%.2f-%.2f)%s, memory %+.1f MiB%s\n", l, med, min, max,
                    t != "" ? sprintf(" target <= %s", t) : "", (pk - fk) / 1024,
                    tm != "" ? sprintf(" target <= +%s", tm) : ""
            }'
    done
fi

[ "$callgrind" -eq 1 ] || exit 0

# Instructions up to the first frame of the main window. callgrind dumps its
# counts after every flush of a window's backing store; the counts are summed up
# to the flush of the main window's first frame (see frame_marker), loader
# included. The dump first-frame asks for at the frame only ends the run: by then
# the program may have gone on with work that follows its first frame.
instructions() {
    local name=$1 pid marker=${frame_marker[$1]:-} total=0 dump found=
    measure "$name" --timeout 300 --callgrind-dump -- \
        valgrind --tool=callgrind --dump-after='QBackingStore::flush*' \
        --callgrind-out-file="$work/callgrind.$name.%p" "${path_of[$name]}"
    pid=$(value pid)
    for ((part = 1; ; part++)); do
        dump="$work/callgrind.$name.$pid.$part"
        [ -f "$dump" ] || break
        total=$((total + $(awk '/^(summary|totals):/ { print $2; exit }' "$dump")))
        if [ -z "$marker" ] || grep -q -F "$marker" "$dump"; then
            found=1
            break
        fi
    done
    if [ -z "$found" ]; then
        echo "error: no callgrind dump of $name holds its first frame" >&2
        cat "$work/last.err" >&2
        exit 1
    fi
    echo "$total"
}

echo
echo "Instructions up to the main window's first frame (callgrind):"
declare -A instr
for subject in program quick_qt text bare_qt; do
    [ -n "${median_kib[$subject]:-}" ] || continue
    instr[$subject]=$(instructions "$subject")
    awk -v l="${label_of[$subject]}" -v n="${instr[$subject]}" \
        'BEGIN { printf "  %-10s %14.1f million\n", l, n / 1e6 }'
done
if [ -n "${instr[program]:-}" ]; then
    for floor in quick_qt text bare_qt; do
        awk -v l="${label_of[$floor]}" -v p="${instr[program]}" -v q="${instr[$floor]}" \
            'BEGIN { printf "program / %s: instructions x%.2f\n", l, p / q }'
    done
fi
