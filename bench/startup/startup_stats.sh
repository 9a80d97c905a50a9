# SPDX-License-Identifier: GPL-3.0-or-later
# What the start-up benchmarks share: one measured start, and what they print
# of their rounds.
#
#     first_frame_run NAME CMD...  runs CMD (first-frame and its arguments); its
#                                key=value lines go to $work/last.out; a failed
#                                measuring ends the benchmark
#     value KEY                  the last KEY=VALUE of that start
#     stats FILE                 "MEDIAN MIN MAX" of a file of numbers, one a line
#     round_ratios A B OUT       OUT: each round's A / B, from two such files

first_frame_run() {
    local name=$1
    shift
    if ! "$@" >"$work/last.out" 2>"$work/last.err"; then
        echo "error: measuring $name failed:" >&2
        cat "$work/last.out" "$work/last.err" >&2
        exit 1
    fi
}

value() {
    sed -n "s/^$1=//p" "$work/last.out" | tail -n 1
}

stats() {
    sort -g "$1" | awk '{ v[NR] = $1 }
        END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s %s %s\n", m, v[1], v[NR]
        }'
}

round_ratios() {
    paste "$1" "$2" | awk '{ printf "%.6f\n", $1 / $2 }' >"$3"
}
