#!/usr/bin/env bash
# Start-up benchmark: the time from exec to the first drawn frame and the peak
# resident memory of the program, against a bare Qt Widgets window (the toolkit's
# floor) and a bare Xlib window (the native floor), in a private X session with
# openbox and a private D-Bus session bus, as on a desktop. Then the instructions
# spent up to the first frame, counted by callgrind, for the program and the bare
# Qt window. It prints figures and ratios against their targets and never fails on
# them; it fails only when the measuring itself does not work.
#
#     run-startup-bench.sh [--runs N] [--no-callgrind] [--build DIR]
#                          [--first-frame PATH] [--bare-qt PATH] [--bare-xlib PATH]
#                          [PROGRAM]
#
# PROGRAM defaults to DIR/app/Priznak5 and DIR to build/dev; the helpers default to
# their places in DIR.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
caption="Признак делимости на 5"

runs=10
callgrind=1
build="$top/build/dev"
first_frame=
bare_qt=
bare_xlib=
program=

usage() {
    sed -n '10,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,5\}//' >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case $1 in
        --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
        --no-callgrind) callgrind=0; shift ;;
        --build) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
        --first-frame) [ $# -ge 2 ] || usage; first_frame=$2; shift 2 ;;
        --bare-qt) [ $# -ge 2 ] || usage; bare_qt=$2; shift 2 ;;
        --bare-xlib) [ $# -ge 2 ] || usage; bare_xlib=$2; shift 2 ;;
        -h|--help) usage ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) [ -z "$program" ] || usage; program=$1; shift ;;
    esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "--runs needs a positive whole number" >&2; exit 2; }
first_frame=${first_frame:-$build/tests/e2e/tools/first-frame}
bare_qt=${bare_qt:-$build/bench/startup/bare_qt_window}
bare_xlib=${bare_xlib:-$build/bench/startup/bare_xlib_window}
program=${program:-$build/app/Priznak5}

for helper in "$first_frame" "$bare_qt" "$bare_xlib"; do
    [ -x "$helper" ] || { echo "error: $helper is missing; build it first" >&2; exit 1; }
done
subjects=(program bare_qt bare_xlib)
if [ ! -x "$program" ]; then
    echo "note: the program $program is missing; measuring only the floors"
    subjects=(bare_qt bare_xlib)
fi
if [ "$callgrind" -eq 1 ]; then
    for tool in valgrind callgrind_control; do
        command -v "$tool" >/dev/null 2>&1 ||
            { echo "error: $tool is missing (Debian package valgrind)" >&2; exit 1; }
    done
fi

declare -A path_of=([program]=$program [bare_qt]=$bare_qt [bare_xlib]=$bare_xlib)
declare -A label_of=([program]="program" [bare_qt]="bare Qt" [bare_xlib]="bare Xlib")

# shellcheck source=../../scripts/xsession.sh
source "$top/scripts/xsession.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/startup-bench.XXXXXX")
cleanup() {
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

xsession_start --dbus

# One measured start; its key=value lines go to $work/last.out.
measure() {
    local name=$1
    shift
    if ! "$first_frame" --name "$caption" "$@" >"$work/last.out" 2>"$work/last.err"; then
        echo "error: measuring $name failed:" >&2
        cat "$work/last.out" "$work/last.err" >&2
        exit 1
    fi
}

value() {
    sed -n "s/^$1=//p" "$work/last.out" | tail -n 1
}

# Warm-up: the page cache and the font caches, so that the first measured run is
# not the only one that pays for them.
for subject in "${subjects[@]}"; do
    measure "$subject" --timeout 60 -- "${path_of[$subject]}"
done

# Alternating, so that drift in the machine's load spreads over all three.
for ((run = 1; run <= runs; run++)); do
    for subject in "${subjects[@]}"; do
        measure "$subject" --timeout 60 -- "${path_of[$subject]}"
        echo "$(value first_frame_us)" >>"$work/$subject.us"
        echo "$(value max_rss_kib)" >>"$work/$subject.kib"
    done
done

# median, min and max of a file of numbers, one a line
stats() {
    sort -n "$1" | awk '{ v[NR] = $1 }
        END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s %s %s\n", m, v[1], v[NR]
        }'
}

echo
echo "Start-up to the first drawn frame, $runs run(s) each, exec to frame:"
printf '  %-10s %10s %10s %10s %14s\n' "" "median ms" "min ms" "max ms" "peak RSS MiB"
declare -A median_us median_kib
for subject in "${subjects[@]}"; do
    read -r med min max < <(stats "$work/$subject.us")
    read -r kib _ _ < <(stats "$work/$subject.kib")
    median_us[$subject]=$med
    median_kib[$subject]=$kib
    awk -v l="${label_of[$subject]}" -v med="$med" -v min="$min" -v max="$max" -v kib="$kib" \
        'BEGIN { printf "  %-10s %10.1f %10.1f %10.1f %14.1f\n", l, med / 1000, min / 1000, max / 1000, kib / 1024 }'
done
if [ -n "${median_us[program]:-}" ]; then
    awk -v p="${median_us[program]}" -v q="${median_us[bare_qt]}" \
        -v pk="${median_kib[program]}" -v qk="${median_kib[bare_qt]}" 'BEGIN {
            printf "program / bare Qt: time x%.2f (target <= 1.15), memory %+.1f MiB (target <= 3 MiB)\n",
                p / q, (pk - qk) / 1024
        }'
fi

[ "$callgrind" -eq 1 ] || exit 0

# Instructions up to the first frame: callgrind is told to dump at that moment, and
# the dump's totals are everything the process ran until then, loader included.
instructions() {
    local name=$1 pid dump
    measure "$name" --timeout 300 --callgrind-dump -- \
        valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$name.%p" \
        "${path_of[$name]}"
    pid=$(value pid)
    dump=$(find "$work" -maxdepth 1 -name "callgrind.$name.$pid.*" -print | sort | head -n 1)
    if [ -z "$dump" ]; then
        echo "error: callgrind left no dump for $name" >&2
        cat "$work/last.err" >&2
        exit 1
    fi
    awk '/^(summary|totals):/ { print $2; exit }' "$dump"
}

echo
echo "Instructions up to the first frame (callgrind):"
declare -A instr
for subject in program bare_qt; do
    [ -n "${median_us[$subject]:-}" ] || continue
    instr[$subject]=$(instructions "$subject")
    awk -v l="${label_of[$subject]}" -v n="${instr[$subject]}" \
        'BEGIN { printf "  %-10s %14.1f million\n", l, n / 1e6 }'
done
if [ -n "${instr[program]:-}" ]; then
    awk -v p="${instr[program]}" -v q="${instr[bare_qt]}" \
        'BEGIN { printf "program / bare Qt: instructions x%.2f (target <= 2.5)\n", p / q }'
fi
