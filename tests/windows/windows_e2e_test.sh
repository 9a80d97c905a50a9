#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as a user gets it: installs the build tree into a fresh
# folder (the content of the ZIP and of the installer: the one program file and
# the licence), checks that the program imports only Windows' own DLLs, then
# runs the installed Priznak5.exe under wine in a private X session, also
# alone in a folder whose path has Cyrillic letters and spaces, and
# judges it by the screen and the window properties: the window's place and
# size, one taskbar entry, the owl, a card press, a deal from the keyboard,
# minimising and restoring through the taskbar entry, and each way of closing,
# which must end the program with exit code 0; then the window at 144 dots per
# inch, scaled once.
#
#     windows_e2e_test.sh BUILD-DIR CMAKE OBJDUMP TOOLS-DIR WINE-RUN WINDOWRECT
#
# TOOLS-DIR holds the X tools of the Linux build (tests/e2e/tools); WINDOWRECT
# asks Windows for the window's frame and client area.
set -euo pipefail

usage="usage: windows_e2e_test.sh BUILD-DIR CMAKE OBJDUMP TOOLS-DIR WINE-RUN WINDOWRECT"
build=${1:?$usage}
cmake=${2:?$usage}
objdump=${3:?$usage}
tools=${4:?$usage}
wine_run=${5:?$usage}
windowrect=${6:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine_e2e_lib.sh
source "$here/wine_e2e_lib.sh"

# A wine prefix of its own, apart from the one the in-process tests share
# without a display.
wine_e2e_begin "$tools" "$wine_run" "$(realpath "$build")/wine-prefix-e2e"
readonly CAPTION=$E2E_CAPTION

echo "== the installed folder"
folder=$E2E_WORK/Priznak5
if "$cmake" --install "$build" --prefix "$folder" >"$E2E_WORK/install.log" 2>&1; then
    pass "cmake --install into a fresh folder"
else
    fail "cmake --install into a fresh folder"
    sed 's/^/    /' "$E2E_WORK/install.log"
fi

# The DLLs a file imports that are neither in the folder nor part of Windows.
missing_imports() {
    local file dll system=$PRIZNAK5_WINEPREFIX/drive_c/windows/system32
    while IFS= read -r -d '' file; do
        while IFS= read -r dll; do
            # API sets: names the Windows loader maps onto its own DLLs.
            [[ ${dll,,} == api-ms-win-* || ${dll,,} == ext-ms-* ]] && continue
            [ -n "$(find "$folder" -maxdepth 1 -iname "$dll")" ] && continue
            [ -n "$(find "$system" -maxdepth 1 -iname "$dll")" ] && continue
            echo "${file#"$folder"/} needs $dll"
        done < <("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done < <(find "$folder" -iname '*.exe' -print0 -o -iname '*.dll' -print0)
    return 0
}

check_eq "the folder holds the program and its licence, nothing else" "LICENSE.txt Priznak5.exe" \
    "$(find "$folder" -mindepth 1 -printf '%P\n' | LC_ALL=C sort | paste -sd' ')"

xsession_start

# ---- the program's windows

# start_program NAME [PROGRAM]: PROGRAM defaults to the installed one.
start_program() {
    run_out=$E2E_WORK/$1.out run_err=$E2E_WORK/$1.err run_win=''
    "$wine_run" "${2:-$folder/Priznak5.exe}" >"$run_out" 2>"$run_err" &
    run_job=$!
    e2e_children+=("$run_job")
    if ! wait_until 40 find_main_window; then
        echo "no window from the program (run $1)" >&2
        sed 's/^/    /' "$run_err" >&2
        return 1
    fi
    # The first frame: the window has painted its white client area.
    # The C runtime of Windows ends its lines with CR LF.
    rects=$("$wine_run" "$windowrect" "$CAPTION" | tr -d '\r' || true)
    read -r origin_x origin_y _ _ <<<"$(sed -n 's/^client=//p' <<<"$rects")"
    wait_until 10 eval '[ "$(pixel 5 5)" = "$WHITE" ]' || true
}

find_main_window() {
    run_win=$(xdotool search --onlyvisible --name "^$CAPTION\$" 2>/dev/null | head -n 1)
    [ -n "$run_win" ]
}

wait_end() {
    if ! wait_until "${1:-15}" eval '! _xsession_alive "$run_job"'; then
        run_exit="still running"
        return 1
    fi
    run_exit=0
    wait "$run_job" || run_exit=$?
}

# The program's windows on the window manager's list: wine names their class
# after the executable.
program_clients() {
    local window
    for window in $(managed_windows); do
        [[ "$(xprop -id "$window" WM_CLASS 2>/dev/null)" == *'"priznak5.exe"'* ]] && echo "$window"
    done
    return 0
}

taskbar_entries() {
    local window
    for window in $(program_clients); do
        [[ "$(xprop -id "$window" -notype _NET_WM_STATE 2>/dev/null)" == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
            echo "$window"
    done
    return 0
}

# "R G B" of the screen at points of the client area (the X window of a wine
# window holds its whole frame, drawn by wine).
pixel() {
    local args=()
    while [ $# -ge 2 ]; do
        args+=(--pixel $((origin_x + $1)) $((origin_y + $2)))
        shift 2
    done
    "$E2E_TOOLS/xshot" "${args[@]}"
}

# What inkstats reads of a box of the client area: X Y WIDTH HEIGHT.
ink_of() {
    "$E2E_TOOLS/xshot" --rect $((origin_x + $1)) $((origin_y + $2)) "$3" "$4" "$E2E_WORK/ink.png" &&
        "$E2E_TOOLS/inkstats" "$E2E_WORK/ink.png"
}

# Every text of the window drawn with its letters at its size, at a scale of
# PERCENT: a face that lacks the Cyrillic letters draws one default glyph
# over and over, and a bitmap face without the size draws the numbers short.
texts_are_readable() {
    local percent=$1 card box name ink shapes glyphs height
    local -A boxes=(
        ["повторить"]="128 345 126 20"
        ["выход"]="396 345 108 20"
        ["задание"]="14 320 90 18"
    )
    for name in повторить выход задание; do
        read -r -a box <<<"${boxes[$name]}"
        ink=$(ink_of $((box[0] * percent / 100)) $((box[1] * percent / 100)) \
            $((box[2] * percent / 100)) $((box[3] * percent / 100)))
        shapes=$(sed -n 's/^shapes //p' <<<"$ink")
        glyphs=$(sed -n 's/^glyphs //p' <<<"$ink")
        # Its letters differ: more than half of its glyphs have shapes of their own.
        check_that "at $percent %, \"$name\" is drawn in its letters, not one glyph over and over (${glyphs:-no} glyphs, ${shapes:-no} shapes)" \
            test "${shapes:-0}" -ge 3 -a "$((2 * ${shapes:-0}))" -gt "${glyphs:-0}"
    done
    # A digit of the 32-pixel number font is over 20 pixels tall.
    local short=()
    for card in $(seq 1 15); do
        ink=$(ink_of $(((22 + 70 * ((card - 1) % 5)) * percent / 100)) \
            $(((97 + 56 * ((card - 1) / 5)) * percent / 100)) $((56 * percent / 100)) $((35 * percent / 100)))
        height=$(sed -n 's/^height //p' <<<"$ink")
        [ "${height:-0}" -gt $((20 * percent / 100)) ] || short+=("$card:${height:-none}")
    done
    check_eq "at $percent %, every card's number stands over $((20 * percent / 100)) pixels tall" "" "${short[*]}"
}

card_colour() {
    pixel $((20 + 70 * (($1 - 1) % 5) + 30)) $((96 + 56 * (($1 - 1) / 5) + 30))
}

# ---- one run: place, size, taskbar, owl, a press and a deal

echo "== the window"
if start_program first; then
    check_eq "the outer frame stands at (120, 40) (GetWindowRect)" "120 40" \
        "$(sed -n 's/^frame=\([-0-9]* [-0-9]*\).*/\1/p' <<<"$rects")"
    check_eq "the client area is 534 x 409 (GetClientRect)" "534 409" \
        "$(sed -n 's/^client=[-0-9]* [-0-9]* //p' <<<"$rects")"
    # wine gives the X window the whole outer frame of the Windows window.
    check_eq "... and the X window stands there as well" "120 40" \
        "$(geometry_of "$run_win" | cut -d' ' -f1,2)"

    entries=$(taskbar_entries | wc -l)
    check_eq "the program has exactly one taskbar entry" 1 "$entries"

    # Five points of the owl's body; a missing image format plugin leaves
    # the picture's box white.
    owl=$(pixel 489 79 489 60 489 100 470 80 505 80 | grep -vc "^$WHITE\$" || true)
    check_that "the owl is drawn ($owl of 5 points of its body are not white; a picture Qt cannot read leaves it blank)" \
        test "$owl" -ge 3

    texts_are_readable 100

    check_eq "at the start card 1 is covered" "$WHITE" "$(card_colour 1)"
    click_client 50 126
    wait_until 5 eval '[ "$(card_colour 1)" != "$WHITE" ]' || true
    case $(card_colour 1) in
        "$DIVISIBLE" | "$NOT_DIVISIBLE") pass "a press reveals card 1 in a verdict colour" ;;
        *) fail "a press reveals card 1 in a verdict colour: got $(card_colour 1)" ;;
    esac
    xdotool key Return
    wait_until 5 eval '[ "$(card_colour 1)" = "$WHITE" ]' || true
    check_eq "Enter deals again: card 1 is covered" "$WHITE" "$(card_colour 1)"

    # What a taskbar does with the entry: iconify it, then activate it. wine
    # turns both into the Windows minimise and restore of the application
    # window, which take the main window along.
    entry=$(taskbar_entries | head -n 1)
    if [ -n "$entry" ]; then
        xdotool windowminimize "$entry"
        wait_until 5 eval '[ "$(map_state "$run_win")" = IsUnMapped ]' || true
        check_eq "minimising the taskbar entry hides the main window" IsUnMapped "$(map_state "$run_win")"
        xdotool windowactivate "$entry" 2>/dev/null || true
        wait_until 5 eval '[ "$(map_state "$run_win")" = IsViewable ]' || true
        check_eq "activating the entry again shows the main window" IsViewable "$(map_state "$run_win")"
        rects=$("$wine_run" "$windowrect" "$CAPTION" | tr -d '\r' || true)
        check_eq "... at the same place" "120 40" \
            "$(sed -n 's/^frame=\([-0-9]* [-0-9]*\).*/\1/p' <<<"$rects")"
    else
        fail "no taskbar entry to minimise"
    fi

    click_client "$EXIT_X" "$EXIT_Y"
    wait_end || true
    check_eq "\"выход\" ends the program with exit code 0" 0 "$run_exit"
else
    fail "the program shows its window"
fi

# ---- copied alone anywhere: from a stick, a share, a teacher's folder

echo "== alone in a folder named in Cyrillic, with spaces"
lone="$E2E_WORK/Учитель/Признак 5 класс"
mkdir -p "$lone"
cp "$folder/Priznak5.exe" "$lone/"
if start_program lone "$lone/Priznak5.exe"; then
    pass "the program alone in \"Учитель/Признак 5 класс\" shows its window"
    click_client "$EXIT_X" "$EXIT_Y"
    wait_end || true
    check_eq "... and \"выход\" ends it with exit code 0" 0 "$run_exit"
else
    fail "the program alone in \"Учитель/Признак 5 класс\" shows its window"
fi

# ---- the other ways of closing, each in a fresh start

# The close button of the small caption wine draws for a tool window: the
# square at the caption's right end, as far in from the frame's right edge as
# the client area is from its left one.
close_button_centre() {
    local fx fy fw cx cy
    read -r fx fy fw _ <<<"$(sed -n 's/^frame=//p' <<<"$rects")"
    cx=$((fx + fw - (origin_x - fx) - 8))
    cy=$((fy + (origin_y - fy) / 2))
    echo "$cx $cy"
}

for way in "Alt+F4" "the caption's close button" "the taskbar entry's close"; do
    echo "== closing by $way"
    if ! start_program "${way%% *}"; then
        fail "$way: the program shows its window"
        continue
    fi
    case $way in
        Alt+F4) xdotool key alt+F4 ;;
        the\ caption*)
            read -r cx cy <<<"$(close_button_centre)"
            xdotool mousemove "$cx" "$cy" click 1 ;;
        the\ taskbar*) "$E2E_TOOLS/xclose" "$(taskbar_entries | head -n 1)" ;;
    esac
    wait_end || true
    check_eq "$way ends the program with exit code 0" 0 "$run_exit"
done

# ---- a laptop at 150 %: Windows reports 144 dots per inch

# Windows keeps the density in the user's registry; a program reads it when it
# starts, and wine's own processes of the prefix when they start again.
set_dots_per_inch() {
    WINEPREFIX=$PRIZNAK5_WINEPREFIX wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    WINEPREFIX=$PRIZNAK5_WINEPREFIX wineserver --wait
}

# A point of the 96-per-inch window at 150 %.
at_150() {
    echo $(($1 * 3 / 2)) $(($2 * 3 / 2))
}

# A laptop at 125 %, where Windows would still draw "MS Sans Serif" from its
# bitmaps.
echo "== at 120 dots per inch"
set_dots_per_inch 120
if start_program dpi120; then
    texts_are_readable 125
    click_client $((EXIT_X * 5 / 4)) $((EXIT_Y * 5 / 4))
    wait_end || true
    check_eq "\"выход\" where it is at 125 % ends the program with exit code 0" 0 "$run_exit"
else
    fail "at 120 dots per inch the program shows its window"
fi

echo "== at 144 dots per inch"
set_dots_per_inch 144
if start_program dpi144; then
    texts_are_readable 150
    # The scaling rule: 534 x 409 at 150 %, its edges rounded.
    check_eq "the client area is the 96-per-inch one scaled once: 801 x 614" "801 614" \
        "$(sed -n 's/^client=[-0-9]* [-0-9]* //p' <<<"$rects")"
    # shellcheck disable=SC2046
    check_eq "at the start card 1 is covered" "$WHITE" "$(pixel $(at_150 50 126))"
    # shellcheck disable=SC2046
    click_client $(at_150 50 126)
    wait_until 5 eval '[ "$(pixel $(at_150 50 126))" != "$WHITE" ]' || true
    case $(pixel $(at_150 50 126)) in
        "$DIVISIBLE" | "$NOT_DIVISIBLE") pass "a press on card 1 where it is at 150 % reveals it" ;;
        *) fail "a press on card 1 where it is at 150 % reveals it: got $(pixel $(at_150 50 126))" ;;
    esac
    # shellcheck disable=SC2046
    click_client $(at_150 "$EXIT_X" "$EXIT_Y")
    wait_end || true
    check_eq "\"выход\" where it is at 150 % ends the program with exit code 0" 0 "$run_exit"
else
    fail "at 144 dots per inch the program shows its window"
fi
set_dots_per_inch 96

echo "== the folder's imports"
# Judged against the system DLLs of the wine prefix, which the runs above made.
check_eq "every DLL the program imports is part of Windows" "" \
    "$(missing_imports)"

e2e_summary
