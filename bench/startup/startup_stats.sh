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
#     font_families WHO [DIR...] says how many font families WHO is offered, those of
#                                fontconfig and DIR's font files, and how to
#                                have the many a PC with an office suite has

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

# A start that pays for each installed family shows only with many of them:
# a PC with an office suite has many hundreds. Debian's Noto fonts are about
# 2,000 families; they are for measuring only, not among the packages the
# program needs.
MANY_FONT_FAMILIES=2000
MANY_FONTS_PACKAGES="fonts-noto-core fonts-noto-extra fonts-noto-ui-core \
fonts-noto-ui-extra fonts-noto-mono fonts-noto-cjk fonts-noto-cjk-extra"

font_families() {
    local who=$1 count
    shift
    count=$({
        fc-list --format='%{family}\n'
        local dir
        for dir in "$@"; do
            find "$dir" -maxdepth 1 -type f \( -iname '*.ttf' -o -iname '*.otf' -o -iname '*.ttc' \
                -o -iname '*.fon' \) -exec fc-scan --format='%{family}\n' {} + 2>/dev/null
        done
    } | sort -fu | wc -l)
    echo "Font families visible to $who: $count"
    if [ "$count" -lt "$MANY_FONT_FAMILIES" ]; then
        echo "  (fewer than $MANY_FONT_FAMILIES: a cost per family would not show; as root,"
        echo "  apt-get install $MANY_FONTS_PACKAGES"
        echo "  gives about 2,000, and wine sees them too)"
    fi
}
