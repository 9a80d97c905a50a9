# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034,SC2046  # run_*, other_*, E2E_* are read by the scripts; "X Y" is two words
# Pieces the end-to-end scripts share; opening.sh brings it, after the X
# session (xsession.sh) and the design's constants (design.sh) it uses.
#
#   e2e_init TOOLS-DIR PROGRAM        a work directory, the tools, the program
#   e2e_at_exit FUNCTION              one more thing for e2e_cleanup (on exit) to end
#   scenario NAME COMMAND...          one behaviour's checks, each line naming it
#   check_eq / check_that / pass / fail, then e2e_summary (which names the failed scenarios)
#   wait_until SECONDS PREDICATE...   polls every 20 ms until it holds
#   keeps_holding MILLISECONDS PREDICATE...  ... and that it holds at every reading
#   run_start NAME, run_launch_command NAME COMMAND..., run_wait_end: the current run
#                                     (run_win, run_pid, run_origin, run_err, run_exit)
#   run_closes CLOSER WAY, closes_each_way STARTER CLOSER WAY..., close_run WAY
#   point_of CONTROL, click_control ORIGIN CONTROL, card_fill ORIGIN N ...: the
#                                     client area at ORIGIN ("X Y" on the screen)
#   other_window_start NAME GEOMETRY [COLOUR] / other_window_close
#   display_bus_start / display_bus_stop, processes_marked NAME=VALUE: a bus as
#                                     libdbus starts one in a bare X session
#   xwindow COMMAND WINDOW (tools/xwindow): a window as X and the window manager
#                                     see it; geometry_of, frame_box_of, size_and_hints_of,
#                                     has_state, taskbar_entries_of, focus_is_in... over it
#   screen_mode_set WIDTHxHEIGHT
#   shown_with_its_entry WINDOW PID, every_start_shows_the_window COUNT: later starts
#
# Every process started here is ended by its pid in e2e_cleanup (on EXIT).

E2E_TOOLS=
E2E_PROGRAM=
E2E_WORK=
E2E_CAPTION=$PRIZNAK5_CAPTION
# A card's fill as the screen shows it: covered, divisible by 5, not divisible.
readonly WHITE="255 255 255" DIVISIBLE="220 255 220" NOT_DIVISIBLE="255 220 220"
# How long a run may take to end once closed.
E2E_END_SECONDS=10
# NAME=VALUE settings for the program alone (not for the tools).
E2E_PROGRAM_ENV=()
e2e_passed=0
e2e_failed=0
e2e_children=()
e2e_exit_functions=()
e2e_scenario=
e2e_failed_scenarios=()
# The current run of the program, and the other program's window.
run_name='' run_kind='' run_ff='' run_pid='' run_win='' run_origin='' run_out='' run_err='' run_exit=''
other_pid='' other_window=''

e2e_init() {
    E2E_TOOLS=$(cd "$1" && pwd)
    E2E_PROGRAM=$(realpath "$2")
    local tool
    for tool in first-frame xshot xclose colorwindow xwindow; do
        [ -x "$E2E_TOOLS/$tool" ] || { echo "e2e: $E2E_TOOLS/$tool is missing" >&2; return 1; }
    done
    [ -x "$E2E_PROGRAM" ] || { echo "e2e: $E2E_PROGRAM is not an executable" >&2; return 1; }
    [ -n "$E2E_WORK" ] || E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
    # Marks every process started from here, so that processes of the program
    # started by other tests at the same time (even on a display number that
    # was ours before) are never taken for ours.
    export E2E_RUN_TAG="${E2E_WORK##*/}-$$"
}

# The script's own processes and files, ended before the session they need.
e2e_at_exit() { e2e_exit_functions+=("$1"); }

e2e_cleanup() {
    local pid function
    # A command that failed unchecked ends the script (set -e) inside a scenario.
    [ -z "$e2e_scenario" ] || echo "FAIL: $e2e_scenario: the script stopped inside it"
    for function in "${e2e_exit_functions[@]}"; do "$function" || true; done
    e2e_exit_functions=()
    # first-frame passes TERM on to the program it runs.
    for pid in "${e2e_children[@]}"; do _xsession_end "$pid"; done
    e2e_children=()
    # A program that outlived its first-frame (killed above) ends here.
    for pid in $(program_leftovers); do
        kill -KILL "$pid" 2>/dev/null || true
    done
    display_bus_stop
    [ "$e2e_failed" -eq 0 ] || xsession_print_logs 40
    xsession_stop
    [ -z "$E2E_WORK" ] || rm -rf "$E2E_WORK"
}

# ---- checks, each reported under the scenario it belongs to

scenario() {
    local name=$1 failed_before=$e2e_failed
    shift
    echo "== $name"
    e2e_scenario=$name
    "$@"
    e2e_scenario=
    [ "$e2e_failed" -eq "$failed_before" ] || e2e_failed_scenarios+=("$name")
}

_e2e_line() { echo "$1: ${e2e_scenario:+$e2e_scenario: }$2"; }

pass() {
    _e2e_line ok "$1"
    e2e_passed=$((e2e_passed + 1))
}

fail() {
    _e2e_line FAIL "$1"
    e2e_failed=$((e2e_failed + 1))
    # The session's logs as things first went wrong: a test that then runs out
    # of time never reaches its cleanup, which prints them again at the end.
    [ "$e2e_failed" -gt 1 ] || xsession_print_logs 40
}

check_eq() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" = "$actual" ]; then
        pass "$what"
    else
        fail "$what: expected '$expected', got '$actual'"
    fi
}

check_that() {
    local what=$1
    shift
    if "$@"; then
        pass "$what"
    else
        fail "$what"
    fi
}

e2e_summary() {
    echo "$e2e_passed passed, $e2e_failed failed"
    local name
    for name in "${e2e_failed_scenarios[@]}"; do
        echo "failed scenario: $name"
    done
    [ "$e2e_failed" -eq 0 ]
}

now_us() {
    # The decimal mark of EPOCHREALTIME follows the locale.
    local t=${EPOCHREALTIME//[.,]/}
    echo "${t#0}"
}

wait_until() {
    local limit=$1 deadline
    shift
    deadline=$(($(now_us) + limit * 1000000))
    while :; do
        "$@" && return 0
        [ "$(now_us)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# A change that would undo a state comes soon after it or not at all: the state
# must hold at every reading for that long.
keeps_holding() {
    local deadline=$(($(now_us) + $1 * 1000))
    shift
    while [ "$(now_us)" -lt "$deadline" ]; do
        "$@" || return 1
        sleep 0.02
    done
}

# ---- runs of the program

# key=value lines of first-frame's output; the last one counts.
ff_key() { sed -n "s/^$1=//p" "$2" | tail -n 1; }

# Starts the program under first-frame --keep and waits for its main window's first
# frame. Sets run_ff (first-frame's pid), run_pid (the program's), run_win (its main
# window), run_out and run_err (first-frame's stdout and the program's stderr).
run_start() {
    run_launch "$1"
    run_wait_window 25
}

# The start alone: run_ff, run_out and run_err are set, run_pid and run_win empty.
run_launch() {
    run_launch_command "$1" "$E2E_TOOLS/first-frame" --keep --timeout 20 --name "$E2E_CAPTION" -- \
        env "${E2E_PROGRAM_ENV[@]}" "$E2E_PROGRAM"
    run_kind=first-frame
}

# A start of COMMAND (wine and the Windows program, say), whose window is the
# visible one with the caption, and whose exit code is the command's own.
run_launch_command() {
    run_name=$1 run_kind=command run_pid='' run_win='' run_origin='' run_exit=''
    shift
    run_out="$E2E_WORK/$run_name.out" run_err="$E2E_WORK/$run_name.err"
    # Emptied here, not by the redirection below: that one happens in the child,
    # after this shell may already have read a file left by an earlier run.
    : >"$run_out"
    "$@" >"$run_out" 2>"$run_err" &
    run_ff=$!
    e2e_children+=("$run_ff")
}

# Waits up to SECONDS for the first frame of the run that was launched; sets
# run_win, run_pid (the window's process) and run_origin (its client area's
# place, which a run of a command that frames its own window sets anew).
run_wait_window() {
    wait_until "$1" _run_has_window || true
    if [ "$run_kind" = first-frame ]; then
        run_pid=$(ff_key pid "$run_out")
        run_win=$(ff_key window "$run_out")
    fi
    if [ -z "$run_win" ]; then
        echo "e2e: no window from the program (run $run_name)" >&2
        sed 's/^/e2e:   /' "$run_err" >&2
        return 1
    fi
    [ -n "$run_pid" ] || run_pid=$(window_pid "$run_win")
    run_origin=$(client_origin "$run_win")
}

_run_has_window() {
    if [ "$run_kind" = first-frame ]; then
        [ -n "$(ff_key window "$run_out")" ]
    else
        run_win=$(xwindow find-by-name "$E2E_CAPTION" | head -n 1)
        [ -n "$run_win" ]
    fi || process_ended "$run_ff"
}

# Waits up to SECONDS (E2E_END_SECONDS) for the run to end; sets run_exit to the
# program's exit code, "signal N", or "still running" (the run is then ended: by
# TERM, which first-frame passes on, and the window's process by KILL, since
# wine's launcher leaves the program running).
run_wait_end() {
    local limit=${1:-$E2E_END_SECONDS} code=0
    if ! wait_until "$limit" process_ended "$run_ff"; then
        run_exit="still running"
        _xsession_end "$run_ff"
        [ -z "$run_pid" ] || process_ended "$run_pid" || kill -KILL "$run_pid" 2>/dev/null || true
        return 1
    fi
    wait "$run_ff" 2>/dev/null || code=$?
    if [ "$run_kind" = command ]; then
        run_exit=$code
        return 0
    fi
    code=$(ff_key exit_code "$run_out")
    if [ -n "$code" ]; then
        run_exit=$code
    else
        run_exit="signal $(ff_key term_signal "$run_out")"
    fi
}

# Closes the run with CLOSER WAY (false when the way could not be used): the
# program ends with exit code 0, and a run of the program itself leaves no
# process and no X error.
run_closes() {
    local closer=$1 way=$2
    if "$closer" "$way"; then
        run_wait_end || true
        check_eq "$way ends the program with exit code 0" 0 "$run_exit"
    else
        run_wait_end 0 || true
        fail "$way could not be used"
    fi
    [ "$run_kind" = first-frame ] || return 0
    check_eq "$way: no process of the program is left" "" "$(program_leftovers)"
    check_eq "$way: no X errors on its stderr" "" "$(x_error_lines "$run_err")"
}

# For each WAY a fresh start (STARTER NAME, which sets the run) closed that way.
closes_each_way() {
    local starter=$1 closer=$2 way
    shift 2
    for way in "$@"; do
        if "$starter" "close-${way// /-}"; then
            run_closes "$closer" "$way"
        else
            fail "$way: the program shows its window"
        fi
    done
}

# Closes the run one of the ways a user does: "выход", "Alt+F4",
# "WM_DELETE_WINDOW" (as a caption's close button has the window manager send
# it), "the taskbar entry's close", "XDestroyWindow" (the main window
# destroyed by another client, as xdotool's windowclose does) or "the taskbar
# entry's XDestroyWindow".
close_run() {
    local entry
    case $1 in
        "выход")
            click_control "$run_origin" "выход" ;;
        "WM_DELETE_WINDOW")
            "$E2E_TOOLS/xclose" --delete "$run_win" ;;
        "Alt+F4")
            wait_until 5 focus_is_in "$run_win" || { echo "the window did not get the focus"; return 1; }
            xdotool key alt+F4 ;;
        "the taskbar entry's close" | "the taskbar entry's XDestroyWindow")
            # The entry's window comes once the main window has drawn.
            wait_until 5 has_viewable_taskbar_entry "$run_pid" || true
            entry=$(taskbar_entries_of "$run_pid" | head -n 1)
            [ -n "$entry" ] || { echo "no taskbar entry"; return 1; }
            if [ "$1" = "the taskbar entry's close" ]; then
                "$E2E_TOOLS/xclose" "$entry"
            else
                xdotool windowclose "$entry"
            fi ;;
        "XDestroyWindow")
            xdotool windowclose "$run_win" ;;
        *)
            echo "close_run: no way to close called '$1'" >&2
            return 2 ;;
    esac
}

# Pids of processes of the program started from this script that still run.
program_leftovers() {
    local link pid environment
    [ -n "${E2E_RUN_TAG:-}" ] || return 0
    while IFS= read -r link; do
        pid=${link#/proc/}
        pid=${pid%/exe}
        _xsession_alive "$pid" || continue
        environment=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null) || continue
        [[ $'\n'$environment$'\n' == *$'\n'"E2E_RUN_TAG=$E2E_RUN_TAG"$'\n'* ]] && echo "$pid"
    done < <(find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$E2E_PROGRAM" 2>/dev/null)
    return 0
}

# Lines of a stderr file that tell of an X protocol error.
x_error_lines() {
    grep -E 'X Error|BadWindow|BadMatch|BadAccess|BadValue|BadDrawable|BadAtom|QXcbConnection: XCB error' "$1" || true
}

process_ended() { ! _xsession_alive "$1"; }
path_absent() { [ ! -e "$1" ]; }

# ---- the client area and its controls

# "X Y" of a window on the screen: for the program's own X window, its client area.
client_origin() { geometry_of "$1" | cut -d' ' -f1,2; }

# "X Y" in the client area of a named place:
#   "card N"             inside card N, below its number
#   "card N's number"    on card N's number
#   "card N corner K"    corner K of card N's box: 0 top left, 1 top right,
#                        2 bottom left, 3 bottom right
#   "right of card N"    the first point past the right edge of card N's box
#   "left of card N"     the last point before its left edge
#   "выход"              the middle of "выход"
#   "no card"            the top left corner of the client area, where no card is
point_of() {
    local control=$1 card="" left=0 top=0
    if [[ $control =~ ^(right of |left of )?card\ ([0-9]+) ]]; then
        card=${BASH_REMATCH[2]}
        left=$((PRIZNAK5_CARD_LEFT + PRIZNAK5_CARD_COLUMN_STEP * ((card - 1) % PRIZNAK5_CARD_COLUMNS)))
        top=$((PRIZNAK5_CARD_TOP + PRIZNAK5_CARD_ROW_STEP * ((card - 1) / PRIZNAK5_CARD_COLUMNS)))
    fi
    case $control in
        "card $card") echo $((left + 30)) $((top + 30)) ;;
        "card $card's number") echo $((left + 30)) $((top + 14)) ;;
        "card $card corner "[0-3])
            local corner=${control##* }
            echo $((left + (corner % 2) * (PRIZNAK5_CARD_WIDTH - 1))) \
                $((top + (corner / 2) * (PRIZNAK5_CARD_HEIGHT - 1))) ;;
        "right of card $card") echo $((left + PRIZNAK5_CARD_WIDTH)) $((top + 14)) ;;
        "left of card $card") echo $((left - 1)) $((top + 14)) ;;
        "выход")
            echo $((PRIZNAK5_EXIT_LEFT + PRIZNAK5_EXIT_WIDTH / 2)) \
                $((PRIZNAK5_EXIT_TOP + PRIZNAK5_EXIT_HEIGHT / 2)) ;;
        "no card") echo 5 5 ;;
        *) echo "point_of: no control called '$control'" >&2; return 2 ;;
    esac
}

# A click with BUTTON (1) at the point X Y of the client area at ORIGIN.
click_at() {
    local origin_x origin_y
    read -r origin_x origin_y <<<"$1"
    xdotool mousemove $((origin_x + $2)) $((origin_y + $3)) click "${4:-1}"
}

click_control() {
    local point
    point=$(point_of "$2") || return
    # shellcheck disable=SC2086
    click_at "$1" $point "${3:-1}"
}

# "R G B" lines of the screen at points X Y of the client area at ORIGIN.
screen_colours() {
    local origin_x origin_y args=()
    read -r origin_x origin_y <<<"$1"
    shift
    while [ $# -ge 2 ]; do
        args+=(--pixel $((origin_x + $1)) $((origin_y + $2)))
        shift 2
    done
    "$E2E_TOOLS/xshot" "${args[@]}"
}

# What the screen shows at points X Y of the client area at ORIGIN, as cards'
# fills, one line each: covered, revealed (in either verdict's colour), or
# "other (R G B)".
fill_at() {
    local colour
    screen_colours "$@" | while IFS= read -r colour; do
        case $colour in
            "$WHITE") echo covered ;;
            "$DIVISIBLE" | "$NOT_DIVISIBLE") echo revealed ;;
            *) echo "other ($colour)" ;;
        esac
    done
}

covered_at() { [ "$(fill_at "$@")" = covered ]; }
revealed_at() { [ "$(fill_at "$@")" = revealed ]; }

# Card N's colour, its fill, and predicates on it, in the client area at ORIGIN.
card_colour() { screen_colours "$1" $(point_of "card $2"); }
card_fill() { fill_at "$1" $(point_of "card $2"); }
card_covered() { covered_at "$1" $(point_of "card $2"); }
card_revealed() { revealed_at "$1" $(point_of "card $2"); }

# Two points of the client area, at ORIGIN, as the screen shows them, on one
# line: white ("$WHITE $WHITE") where the main window is seen above the rest.
main_window_seen_above() { screen_colours "$1" 5 5 500 200 | paste -sd' '; }

# The screen's pixel at X Y is COLOUR.
screen_pixel_is() { [ "$("$E2E_TOOLS/xshot" --pixel "$2" "$3")" = "$1" ]; }

# ---- another program's window

# Puts up a window of another program (colorwindow) named NAME at GEOMETRY,
# in COLOUR, and waits up to 10 seconds until the window manager manages it;
# sets other_pid and other_window. One such window at a time.
other_window_start() {
    local name=$1 geometry=$2 colour=${3:-}
    "$E2E_TOOLS/colorwindow" --name "$name" --geometry "$geometry" ${colour:+--color "$colour"} \
        >"$E2E_WORK/$name.out" 2>&1 &
    other_pid=$!
    other_window=
    e2e_children+=("$other_pid")
    wait_until 10 _other_window_managed
}

_other_window_managed() {
    other_window=$(client_windows_of "$other_pid" | head -n 1)
    [ -n "$other_window" ]
}

# Closed as a user closes it; one that never came is ended by its pid.
other_window_close() {
    if [ -n "$other_window" ]; then
        "$E2E_TOOLS/xclose" --delete "$other_window"
        wait "$other_pid" 2>/dev/null || true
    else
        _xsession_end "$other_pid"
    fi
    other_window=
}

# Waits until the window manager manages a newly mapped window: some take the screen
# before they handle map requests, and a window mapped in between may never show.
wm_manages_windows() {
    other_window_start probe 10x10+1200+900 ||
        { echo "e2e: the window manager manages no window" >&2; return 1; }
    other_window_close
}

# ---- windows and the window manager, read through tools/xwindow

# xwindow COMMAND ...: one reading of a window, printed as the checks compare it.
xwindow() { "$E2E_TOOLS/xwindow" "$@"; }

# The ancestor of a window that is a direct child of the root: its frame.
frame_of() { xwindow frame "$1"; }

# "X Y WIDTH HEIGHT" of a window on the screen.
geometry_of() { xwindow geometry "$1"; }

# "X Y" of a window's frame's outer top-left corner, from its client area's
# place and the frame extents the window manager gives it. A theme's title bar
# is as tall as its font makes it, so where the client area lands differs from
# machine to machine; the frame's corner does not. Some frames also reach
# beyond what is drawn (invisible borders to resize by): the extents say where
# the drawn frame begins.
frame_corner_of() { frame_box_of "$1" | cut -d' ' -f1,2; }

# "CLIENT MIN MAX", each WIDTHxHEIGHT: a window's client area and the minimum and
# maximum sizes it asks the window manager for (WM_NORMAL_HINTS).
size_and_hints_of() {
    local width height
    read -r _ _ width height < <(geometry_of "$1")
    echo "${width}x$height $(xwindow size-hints "$1")"
}

# "X Y WIDTH HEIGHT" of a window's drawn frame: its client area widened by the
# frame extents the window manager gives it (none without a window manager).
frame_box_of() {
    local x y width height left right top bottom
    read -r x y width height < <(geometry_of "$1")
    read -r left right top bottom < <(xwindow frame-extents "$1")
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

# Sets the X screen's size at run time, as a change of display mode does; the
# mode is made first where the server has none of that size.
screen_mode_set() {
    local modes output
    modes=$(xrandr)
    output=$(sed -n 's/^\([^ ]*\) connected.*/\1/p' <<<"$modes" | head -n 1)
    if ! grep -Eq "^ +$1 " <<<"$modes"; then
        xrandr --newmode "$1" 0 "${1%x*}" 0 0 0 "${1#*x}" 0 0 0
        xrandr --addmode "$output" "$1"
    fi
    xrandr --output "$output" --mode "$1"
}

map_state() { xwindow map-state "$1" 2>/dev/null; }
window_viewable() { [ "$(map_state "$1")" = IsViewable ]; }
window_not_viewable() { [ "$(map_state "$1")" != IsViewable ]; }
window_iconic() { [ "$(xwindow wm-state "$1" 2>/dev/null)" = Iconic ]; }

# The window's _NET_WM_STATE holds STATE (_NET_WM_STATE_ABOVE, say).
has_state() { [[ $'\n'$(xwindow states "$1" 2>/dev/null)$'\n' == *$'\n'"$2"$'\n'* ]]; }

# The windows the window manager manages (_NET_CLIENT_LIST), one per line.
managed_windows() { xwindow client-list; }

# A window's _NET_WM_PID, empty if it has none.
window_pid() { xwindow pid "$1" 2>/dev/null; }

# Managed windows whose _NET_WM_PID is the given pid.
client_windows_of() {
    local pid=$1 window
    for window in $(managed_windows); do
        [ "$(window_pid "$window")" = "$pid" ] && echo "$window"
    done
    return 0
}

taskbar_entries_of() {
    local window
    for window in $(client_windows_of "$1"); do
        has_state "$window" _NET_WM_STATE_SKIP_TASKBAR || echo "$window"
    done
    return 0
}

# The entry's window is mapped once the main window has drawn its first frame.
has_viewable_taskbar_entry() {
    local window
    window=$(taskbar_entries_of "$1" | head -n 1)
    [ -n "$window" ] && window_viewable "$window"
}

# A window manager remembers nothing of the program's earlier runs: each later
# start in the same session shows the window as the first did, not minimised,
# with its entry.
every_start_shows_the_window() {
    local count=$1 start hidden=
    for ((start = 2; start <= count; start++)); do
        if ! run_start "start-$start"; then
            hidden+="$start (no window) "
            run_wait_end 0 || true
            continue
        fi
        wait_until 5 has_viewable_taskbar_entry "$run_pid" || true
        shown_with_its_entry "$run_win" "$run_pid" || hidden+="$start ($(shown_as "$run_win" "$run_pid")) "
        "$E2E_TOOLS/xclose" --delete "$run_win"
        run_wait_end || hidden+="$start ($run_exit) "
    done
    check_eq "starts 2 to $count each show the window and end" "" "${hidden% }"
}

# What shown_with_its_entry reads, for a failure to name.
shown_as() {
    local entry
    entry=$(taskbar_entries_of "$2" | head -n 1)
    echo "window $(map_state "$1") $(xwindow wm-state "$1" 2>/dev/null)" \
        "[$(xwindow states "$1" 2>/dev/null | paste -sd' ')]," \
        "entry ${entry:-none}${entry:+ $(map_state "$entry") $(xwindow wm-state "$entry" 2>/dev/null)}"
}

# The main window WINDOW of process PID shown and not minimised, with its entry.
shown_with_its_entry() {
    local window=$1 entry
    entry=$(taskbar_entries_of "$2" | head -n 1)
    [ -n "$entry" ] && window_viewable "$window" && ! window_iconic "$window" \
        && ! window_iconic "$entry" && ! has_state "$window" _NET_WM_STATE_HIDDEN
}

same_window() { [ -n "$1" ] && [ -n "$2" ] && [ $(($1)) -eq $(($2)) ]; }

active_window() { xwindow active; }

is_active() { same_window "$(active_window)" "$1"; }

# True when the keyboard focus is on the window or on one of its descendants.
focus_is_in() { xwindow focus-in "$1" 2>/dev/null; }

# ---- a bus started for the display, as libdbus starts one in a bare X session

display_bus_address=''
display_bus_pids=()

# Pids of live processes whose environment holds NAME=VALUE.
processes_marked() {
    local environ pid
    for environ in $(grep -lzxF "$1" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        ! _xsession_alive "$pid" || echo "$pid"
    done
    return 0
}

# Starts a bus as libdbus does where no session bus is named (dbus-launch
# --autolaunch, which publishes it on the display and in a file in the home
# folder, here one of the session's own). Sets display_bus_address and
# display_bus_pids: the daemon, then dbus-launch, which stays to end the daemon
# when the X server ends.
display_bus_start() {
    local mark="E2E_DISPLAY_BUS=$$" output daemon pid
    [ -d "$XSESSION_DIR/bus-home" ] || mkdir -m 700 "$XSESSION_DIR/bus-home"
    output=$(env "$mark" HOME="$XSESSION_DIR/bus-home" \
        dbus-launch --autolaunch "$(dbus-uuidgen --get)" --sh-syntax --close-stderr) || return 1
    display_bus_address=$(sed -n "s/^DBUS_SESSION_BUS_ADDRESS='\(.*\)';$/\1/p" <<<"$output")
    daemon=$(sed -n 's/^DBUS_SESSION_BUS_PID=\([0-9]*\);$/\1/p' <<<"$output")
    [ -n "$display_bus_address" ] && [ -n "$daemon" ] || return 1
    display_bus_pids=("$daemon")
    for pid in $(processes_marked "$mark"); do
        [ "$pid" = "$daemon" ] || display_bus_pids+=("$pid")
    done
}

# The daemon first. dbus-launch, told to end, would still wait three seconds for
# the daemon it no longer has: it is killed.
display_bus_stop() {
    local pid
    [ "${#display_bus_pids[@]}" -gt 0 ] || return 0
    _xsession_end "${display_bus_pids[0]}"
    for pid in "${display_bus_pids[@]:1}"; do kill -KILL "$pid" 2>/dev/null || true; done
    display_bus_pids=()
}
