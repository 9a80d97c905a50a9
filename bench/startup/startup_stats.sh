# SPDX-License-Identifier: GPL-3.0-or-later
# What the start-up benchmarks print of their rounds.
#
#     stats FILE                 "MEDIAN MIN MAX" of a file of numbers, one a line
#     round_ratios A B OUT       OUT: each round's A / B, from two such files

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
