#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as a user gets it: installs the build tree into a fresh
# folder (the content of the ZIP and of the installer: the one program file and
# its licence), checks that the program imports only Windows' own DLLs, then
# runs the installed Priznak5.exe under wine in a private X session set up as a
# Russian PC, and judges it by the screen and the window properties, one
# scenario per behaviour: the window's place and size, one taskbar entry, the
# owl, its texts, a card press, a deal from the keyboard, minimising and
# restoring through the taskbar entry, and each way of closing, which must end
# the program with exit code 0; the program copied alone into a folder named
# in Cyrillic with spaces; then the window at 120 and 144 dots per inch.
#
#     windows_e2e_test.sh BUILD-DIR CMAKE OBJDUMP TOOLS-DIR WINE-RUN WINDOWRECT
#
# TOOLS-DIR holds the X tools of the Linux build (tests/e2e/tools); WINDOWRECT
# asks Windows for the window's frame and client area.
# shellcheck source=wine_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_e2e_lib.sh"
e2e_arguments "BUILD-DIR CMAKE OBJDUMP TOOLS-DIR WINE-RUN WINDOWRECT" "$@"
build=$1 cmake=$2 objdump=$3 tools=$4 wine_run=$5 windowrect=$6

# A wine prefix of its own, apart from the one the in-process tests share
# without a display.
wine_e2e_begin "$tools" "$wine_run" "$(realpath "$build")/wine-prefix-e2e"
folder=$E2E_WORK/Priznak5

# ---- the installed folder

installs_into_a_folder() {
    if "$cmake" --install "$build" --prefix "$folder" >"$E2E_WORK/install.log" 2>&1; then
        pass "cmake --install into a fresh folder"
    else
        fail "cmake --install into a fresh folder"
        sed 's/^/    /' "$E2E_WORK/install.log"
    fi
    check_eq "the folder holds the program, its licence and notices, nothing else" \
        "LICENSE.txt Priznak5.exe THIRD-PARTY-NOTICES.txt" \
        "$(find "$folder" -mindepth 1 -printf '%P\n' | LC_ALL=C sort | paste -sd' ')"
}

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

# ---- the program's windows

start_installed() { wine_run_start "$1" "$folder/Priznak5.exe" "$windowrect"; }

# Copied alone anywhere: from a stick, a share, a teacher's folder.
runs_alone_from_any_folder() {
    local lone="$E2E_WORK/Учитель/Признак 5 класс"
    mkdir -p "$lone"
    cp "$folder/Priznak5.exe" "$lone/"
    wine_run_start lone "$lone/Priznak5.exe" "$windowrect" ||
        { fail "the program alone in \"Учитель/Признак 5 класс\" shows its window"; return 0; }
    pass "the program alone in \"Учитель/Признак 5 класс\" shows its window"
    run_closes close_run "выход"
}

has_its_place_size_entry_and_owl() {
    local window=$1 origin=$2 pid=$3 rects=$4 owl
    check_eq "the outer frame stands at (120, 40) (GetWindowRect)" "120 40" "$(frame_place_in "$rects")"
    check_eq "the client area is 534 x 409 (GetClientRect)" "534 409" "$(client_size_in "$rects")"
    # wine gives the X window the whole outer frame of the Windows window.
    check_eq "... and the X window stands there as well" "120 40" "$(client_origin "$window")"
    check_eq "the program has exactly one taskbar entry" 1 "$(taskbar_entries_of "$pid" | wc -l)"
    check_eq "... and one by the rule of Windows' own taskbar" 1 "$(sed -n 's/^taskbar=//p' <<<"$rects")"
    # Five points of the owl's body; a missing image format plugin leaves
    # the picture's box white.
    owl=$(screen_colours "$origin" 489 79 489 60 489 100 470 80 505 80 | grep -vc "^$WHITE\$" || true)
    check_that "the owl is drawn ($owl of 5 points of its body are not white; a picture Qt cannot read leaves it blank)" \
        test "$owl" -ge 3
}

# What inkstats reads of a box X Y WIDTH HEIGHT of the client area at ORIGIN.
ink_of() {
    local origin_x origin_y
    read -r origin_x origin_y <<<"$1"
    "$E2E_TOOLS/xshot" --rect $((origin_x + $2)) $((origin_y + $3)) "$4" "$5" "$E2E_WORK/ink.png" &&
        "$E2E_TOOLS/inkstats" "$E2E_WORK/ink.png"
}

# Every text of the window drawn with its letters at its size, at a scale of
# PERCENT: a face that lacks the Cyrillic letters draws one default glyph
# over and over, and a bitmap face without the size draws the numbers short.
texts_are_readable() {
    local origin=$1 percent=$2 card box name ink shapes glyphs height short=()
    local -A boxes=(
        ["повторить"]="128 345 126 20"
        ["выход"]="396 345 108 20"
        ["задание"]="14 320 90 18"
    )
    for name in повторить выход задание; do
        read -r -a box <<<"${boxes[$name]}"
        ink=$(ink_of "$origin" $((box[0] * percent / 100)) $((box[1] * percent / 100)) \
            $((box[2] * percent / 100)) $((box[3] * percent / 100)))
        shapes=$(sed -n 's/^shapes //p' <<<"$ink")
        glyphs=$(sed -n 's/^glyphs //p' <<<"$ink")
        # Its letters differ: more than half of its glyphs have shapes of their own.
        check_that "\"$name\" is drawn in its letters, not one glyph over and over (${glyphs:-no} glyphs, ${shapes:-no} shapes)" \
            test "${shapes:-0}" -ge 3 -a "$((2 * ${shapes:-0}))" -gt "${glyphs:-0}"
    done
    # A digit of the 32-pixel number font is over 20 pixels tall.
    for card in $(seq 1 "$PRIZNAK5_CARD_COUNT"); do
        read -r -a box <<<"$(point_of "card $card corner 0") $PRIZNAK5_CARD_WIDTH $PRIZNAK5_CARD_HEIGHT"
        ink=$(ink_of "$origin" $(((box[0] + 2) * percent / 100)) $(((box[1] + 1) * percent / 100)) \
            $(((box[2] - 4) * percent / 100)) $(((box[3] - 2) * percent / 100)))
        height=$(sed -n 's/^height //p' <<<"$ink")
        [ "${height:-0}" -gt $((20 * percent / 100)) ] || short+=("$card:${height:-none}")
    done
    check_eq "every card's number stands over $((20 * percent / 100)) pixels tall" "" "${short[*]}"
}

a_press_reveals_and_enter_deals() {
    local origin=$1
    check_eq "at the start card 1 is covered" "$WHITE" "$(card_colour "$origin" 1)"
    press_reveals_and_enter_deals "$origin"
}

# Whether Windows has the program's window shown (WINDOWRECT finds it
# visible); its answer stays in windows_answer.
windows_answer=
windows_shows_window() {
    windows_answer=$(windows_rects "$windowrect")
    [ -n "$(frame_place_in "$windows_answer")" ]
}
windows_hides_window() { ! windows_shows_window; }

# What a taskbar does with the entry: iconify it, then activate it. wine turns
# both into the Windows minimise and restore of the application window, which
# the main window follows. The window manager hides and shows the main window
# along with the entry it is transient for by itself: whether the program
# followed is what Windows says of the window.
minimises_and_restores_through_the_entry() {
    local window=$1 pid=$2 entry
    entry=$(taskbar_entries_of "$pid" | head -n 1)
    [ -n "$entry" ] || { fail "no taskbar entry to minimise"; return 0; }
    xdotool windowminimize "$entry"
    wait_until 5 window_not_viewable "$window" || true
    check_eq "minimising the taskbar entry hides the main window" IsUnMapped "$(map_state "$window")"
    check_that "... for Windows as well" wait_until 5 windows_hides_window
    xdotool windowactivate "$entry" 2>/dev/null || true
    wait_until 5 window_viewable "$window" || true
    check_eq "activating the entry again shows the main window" IsViewable "$(map_state "$window")"
    check_that "... for Windows as well" wait_until 5 windows_shows_window
    check_eq "... at the same place" "120 40" "$(frame_place_in "$windows_answer")"
}

# ---- the other ways of closing, each in a fresh start

# The close button of the small caption wine draws for a tool window: the
# square at the caption's right end, as far in from the frame's right edge as
# the client area is from its left one.
close_button_centre() {
    local fx fy fw origin_x origin_y
    read -r fx fy fw _ <<<"$(sed -n 's/^frame=//p' <<<"$run_rects")"
    read -r origin_x origin_y <<<"$run_origin"
    echo $((fx + fw - (origin_x - fx) - 8)) $((fy + (origin_y - fy) / 2))
}

close_program() {
    local centre
    [ "$1" = "the caption's close button" ] || { close_run "$1"; return; }
    centre=$(close_button_centre)
    # shellcheck disable=SC2086  # "X Y"
    xdotool mousemove $centre click 1
}

# ---- a laptop at 150 %: Windows reports 144 dots per inch

# Windows keeps the density in the user's registry; a program reads it when it
# starts, and wine's own processes of the prefix when they start again.
set_dots_per_inch() {
    WINEPREFIX=$PRIZNAK5_WINEPREFIX wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    WINEPREFIX=$PRIZNAK5_WINEPREFIX wineserver --wait
}

# A named point of the 96-per-inch window, where it is at 150 %.
at_150() {
    local x y
    read -r x y <<<"$(point_of "$1")"
    echo $((x * 3 / 2)) $((y * 3 / 2))
}

# A laptop at 125 %, where Windows would still draw "MS Sans Serif" from its
# bitmaps.
readable_at_120_dots_per_inch() {
    local x y
    start_installed dpi120 || { fail "at 120 dots per inch the program shows its window"; return 0; }
    texts_are_readable "$run_origin" 125
    read -r x y <<<"$(point_of "выход")"
    click_at "$run_origin" $((x * 5 / 4)) $((y * 5 / 4))
    run_wait_end || true
    check_eq "\"выход\" where it is at 125 % ends the program with exit code 0" 0 "$run_exit"
}

# shellcheck disable=SC2046  # at_150's "X Y"
scales_once_at_144_dots_per_inch() {
    start_installed dpi144 || { fail "at 144 dots per inch the program shows its window"; return 0; }
    texts_are_readable "$run_origin" 150
    # The scaling rule: 534 x 409 at 150 %, its edges rounded.
    check_eq "the client area is the 96-per-inch one scaled once: 801 x 614" "801 614" \
        "$(client_size_in "$run_rects")"
    check_eq "at the start card 1 is covered" "$WHITE" "$(screen_colours "$run_origin" $(at_150 "card 1"))"
    click_at "$run_origin" $(at_150 "card 1")
    wait_until 5 revealed_at "$run_origin" $(at_150 "card 1") || true
    check_eq "a press on card 1 where it is at 150 % reveals it" revealed \
        "$(fill_at "$run_origin" $(at_150 "card 1"))"
    click_at "$run_origin" $(at_150 "выход")
    run_wait_end || true
    check_eq "\"выход\" where it is at 150 % ends the program with exit code 0" 0 "$run_exit"
}

scenario "the installed folder" installs_into_a_folder
# The window manager of a desktop with a taskbar. wine 10 takes a window
# manager's iconify of a window only once the X server has answered every
# configure request wine made for it; wine asks to raise the taskbar entry,
# already on top and unmoved, which the X server answers with no event when
# openbox passes the request on, so wine would never minimise the program.
xsession_start --wm xfwm4
# A run stopped at 144 would leave the prefix there for every later one.
set_dots_per_inch 96
scenario "the start" check_that "the program shows its window" start_installed first
if [ -n "$run_win" ]; then
    scenario "the window" has_its_place_size_entry_and_owl "$run_win" "$run_origin" "$run_pid" "$run_rects"
    scenario "the texts in a Russian PC's fonts" texts_are_readable "$run_origin" 100
    scenario "a card and a deal" a_press_reveals_and_enter_deals "$run_origin"
    scenario "minimising and restoring through the taskbar entry" \
        minimises_and_restores_through_the_entry "$run_win" "$run_pid"
    scenario "the first run's end" run_closes close_run "выход"
fi
scenario "closing" closes_each_way start_installed close_program \
    "Alt+F4" "the caption's close button" "the taskbar entry's close"
scenario "alone in a folder named in Cyrillic, with spaces" runs_alone_from_any_folder
set_dots_per_inch 120
scenario "at 120 dots per inch" readable_at_120_dots_per_inch
set_dots_per_inch 144
scenario "at 144 dots per inch" scales_once_at_144_dots_per_inch
set_dots_per_inch 96
# Judged against the system DLLs of the wine prefix, which the runs made.
scenario "the program's imports" check_eq "every DLL the program imports is part of Windows" "" \
    "$(missing_imports)"
e2e_summary
