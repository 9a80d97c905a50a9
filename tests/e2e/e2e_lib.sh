# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034  # run_* and E2E_* are read by the scripts
# Pieces the end-to-end scripts share; source it from bash (it brings
# scripts/xsession.sh along).
#
#     e2e_begin TOOLS-DIR PROGRAM    e2e_init, and e2e_cleanup on exit and interrupt
#     e2e_init TOOLS-DIR PROGRAM     a work directory, the tools, the program to run
#     check_eq / check_that / fail   one line per check; e2e_summary ends the script
#     wait_until SECONDS CMD...      polls CMD every 20 ms until it succeeds
#     run_start NAME / run_wait_end  one run of the program under first-frame --keep,
#                                    with E2E_PROGRAM_ENV added to its environment
#                                    (run_launch and run_wait_window: its two halves)
#     frame_of, frame_corner_of, geometry_of, has_atom, client_windows_of, taskbar_entries_of,
#     active_window, focus_is_in ...   readings of windows and the window manager
#
# Every process started here is ended by its pid in e2e_cleanup (on EXIT).

# shellcheck source=../../scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"

E2E_TOOLS=
E2E_PROGRAM=
E2E_WORK=
E2E_CAPTION="Признак делимости на 5"
# The centre of "выход" in the client area.
readonly EXIT_X=$((390 + 60)) EXIT_Y=$((340 + 15))
# A card's fill as the screen shows it: covered, divisible by 5, not divisible.
readonly WHITE="255 255 255" DIVISIBLE="220 255 220" NOT_DIVISIBLE="255 220 220"
# NAME=VALUE settings for the program alone (not for the tools).
E2E_PROGRAM_ENV=()
e2e_passed=0
e2e_failed=0
e2e_children=()

e2e_init() {
    E2E_TOOLS=$(cd "$1" && pwd)
    E2E_PROGRAM=$(realpath "$2")
    local tool
    for tool in first-frame xshot xclose colorwindow; do
        [ -x "$E2E_TOOLS/$tool" ] || { echo "e2e: $E2E_TOOLS/$tool is missing" >&2; return 1; }
    done
    [ -x "$E2E_PROGRAM" ] || { echo "e2e: $E2E_PROGRAM is not an executable" >&2; return 1; }
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
    # Marks every process started from here, so that processes of the program
    # started by other tests at the same time (even on a display number that
    # was ours before) are never taken for ours.
    export E2E_RUN_TAG="${E2E_WORK##*/}-$$"
}

e2e_begin() {
    e2e_init "$@"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
}

e2e_cleanup() {
    local pid i
    for pid in "${e2e_children[@]}"; do
        _xsession_alive "$pid" || { wait "$pid" 2>/dev/null || true; continue; }
        # first-frame passes TERM on to the program it runs.
        kill -TERM "$pid" 2>/dev/null || true
        for ((i = 0; i < 50; i++)); do
            _xsession_alive "$pid" || break
            sleep 0.1
        done
        _xsession_alive "$pid" && kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null || true
    done
    e2e_children=()
    # A program that outlived its first-frame (killed above) ends here.
    for pid in $(program_leftovers); do
        kill -KILL "$pid" 2>/dev/null || true
    done
    xsession_stop
    [ -z "$E2E_WORK" ] || rm -rf "$E2E_WORK"
}

pass() {
    echo "ok: $1"
    e2e_passed=$((e2e_passed + 1))
}

fail() {
    echo "FAIL: $1"
    e2e_failed=$((e2e_failed + 1))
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

# key=value lines of first-frame's output; the last one counts.
ff_key() {
    sed -n "s/^$1=//p" "$2" | tail -n 1
}

# Starts the program under first-frame --keep and waits for its main window's first
# frame. Sets run_ff (first-frame's pid), run_pid (the program's), run_win (its main
# window), run_out and run_err (first-frame's stdout and the program's stderr).
run_start() {
    run_launch "$1"
    run_wait_window 25
}

# The start alone: run_ff, run_out and run_err are set, run_pid and run_win empty.
run_launch() {
    local name=$1
    run_out="$E2E_WORK/$name.out"
    run_err="$E2E_WORK/$name.err"
    run_pid='' run_win='' run_name=$name
    # Emptied here, not by the redirection below: that one happens in the child,
    # after this shell may already have read a file left by an earlier run.
    : >"$run_out"
    "$E2E_TOOLS/first-frame" --keep --timeout 20 --name "$E2E_CAPTION" -- \
        env "${E2E_PROGRAM_ENV[@]}" "$E2E_PROGRAM" >"$run_out" 2>"$run_err" &
    run_ff=$!
    e2e_children+=("$run_ff")
}

# Waits up to SECONDS for the first frame of the run that run_launch started; sets
# run_pid and run_win.
run_wait_window() {
    wait_until "$1" _run_has_window || true
    run_pid=$(ff_key pid "$run_out")
    run_win=$(ff_key window "$run_out")
    if [ -z "$run_win" ]; then
        echo "e2e: no window from the program (run $run_name)" >&2
        sed 's/^/e2e:   /' "$run_err" >&2
        return 1
    fi
}

_run_has_window() {
    [ -n "$(ff_key window "$run_out")" ] || ! _xsession_alive "$run_ff"
}

# Waits up to SECONDS (10) for the run to end; sets run_exit to the program's exit
# code, "signal N", or "still running" (the run is then ended by TERM).
run_wait_end() {
    local limit=${1:-10} code
    if ! wait_until "$limit" _run_ended; then
        run_exit="still running"
        kill -TERM "$run_ff" 2>/dev/null || true
        wait "$run_ff" 2>/dev/null || true
        return 1
    fi
    wait "$run_ff" 2>/dev/null || true
    code=$(ff_key exit_code "$run_out")
    if [ -n "$code" ]; then
        run_exit=$code
    else
        run_exit="signal $(ff_key term_signal "$run_out")"
    fi
}

_run_ended() {
    ! _xsession_alive "$run_ff"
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

# ---- windows and the window manager

# The ancestor of a window that is a direct child of the root: its frame.
frame_of() {
    local window=$1 line
    while :; do
        line=$(xwininfo -id "$window" -tree | grep '^ *Parent window id:')
        [[ $line == *"(the root window)"* ]] && break
        window=$(sed 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/' <<<"$line")
    done
    echo "$window"
}

# "X Y WIDTH HEIGHT" of a window on the screen.
geometry_of() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { printf "%d %d %d %d\n", x, y, w, h }'
}

# "X Y" of a window's frame's outer top-left corner, from its client area's
# place and the frame extents the window manager gives it. A theme's title bar
# is as tall as its font makes it, so where the client area lands differs from
# machine to machine; the frame's corner does not. Some frames also reach
# beyond what is drawn (invisible borders to resize by): the extents say where
# the drawn frame begins.
frame_corner_of() {
    local x y left top
    read -r x y _ _ < <(geometry_of "$1")
    read -r left _ top _ < <(xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed -e 's/.*= //' -e 's/,/ /g')
    [[ $left =~ ^[0-9]+$ ]] || left=0
    [[ $top =~ ^[0-9]+$ ]] || top=0
    echo "$((x - left)) $((y - top))"
}

# A click (BUTTON, default 1) at a point of the program's client area, whose
# top-left corner on the screen the script keeps in origin_x and origin_y.
click_client() {
    local x=$1 y=$2 button=${3:-1}
    xdotool mousemove $((origin_x + x)) $((origin_y + y)) click "$button"
}

# Closes the running program (run_start) one of the ways a user does: "выход",
# "Alt+F4", "WM_DELETE_WINDOW" (as a caption's close button has the window
# manager send it), or "the taskbar entry's close".
close_by() {
    case $1 in
        "выход")
            click_client "$EXIT_X" "$EXIT_Y" ;;
        "WM_DELETE_WINDOW")
            "$E2E_TOOLS/xclose" --delete "$run_win" ;;
        "Alt+F4")
            wait_until 5 focus_is_in "$run_win" || { echo "the window did not get the focus"; return 1; }
            xdotool key alt+F4 ;;
        "the taskbar entry's close")
            local entry
            # The entry's window comes once the main window has drawn.
            wait_until 5 has_viewable_taskbar_entry "$run_pid" || true
            entry=$(taskbar_entries_of "$run_pid" | head -n 1)
            [ -n "$entry" ] || { echo "no taskbar entry"; return 1; }
            "$E2E_TOOLS/xclose" "$entry" ;;
        *)
            echo "close_by: no way to close called '$1'" >&2
            return 2 ;;
    esac
}

map_state() {
    xwininfo -id "$1" | sed -n 's/^ *Map State: //p'
}

has_atom() {
    local window=$1 property=$2 atom=$3
    [[ "$(xprop -id "$window" -notype "$property" 2>/dev/null), " == *"$atom, "* ]]
}

# The windows the window manager manages (_NET_CLIENT_LIST), one per line.
managed_windows() {
    xprop -root _NET_CLIENT_LIST | sed -n 's/^[^#]*#//p' | tr -s ', ' '\n' | grep . || true
}

# A window's _NET_WM_PID, empty if it has none.
window_pid() {
    xprop -id "$1" -notype _NET_WM_PID 2>/dev/null | sed -n 's/.*= //p'
}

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
        has_atom "$window" _NET_WM_STATE _NET_WM_STATE_SKIP_TASKBAR || echo "$window"
    done
    return 0
}

# The entry's window is mapped once the main window has drawn its first frame.
has_viewable_taskbar_entry() {
    local window
    window=$(taskbar_entries_of "$1" | head -n 1)
    [ -n "$window" ] && [ "$(map_state "$window")" = IsViewable ]
}

same_window() {
    [ -n "$1" ] && [ -n "$2" ] && [ $(($1)) -eq $(($2)) ]
}

# xfwm4 writes a second value after the window.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW | sed -e 's/.*# //' -e 's/,.*//'
}

# True when the keyboard focus is on the window or on one of its descendants.
focus_is_in() {
    local window=$1 focus root
    focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
    root=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
    while [ -n "$focus" ] && [ "$focus" != 0 ] && ! same_window "$focus" "$root"; do
        same_window "$focus" "$window" && return 0
        focus=$(xwininfo -id "$focus" -tree 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    done
    return 1
}

# Waits until the window manager manages a newly mapped window: some take the screen
# before they handle map requests, and a window mapped in between may never show.
wm_manages_windows() {
    local probe_pid probe_window=
    "$E2E_TOOLS/colorwindow" --name probe --geometry 10x10+1200+900 >/dev/null 2>&1 &
    probe_pid=$!
    e2e_children+=("$probe_pid")
    _probe_managed() {
        probe_window=$(client_windows_of "$probe_pid" | head -n 1)
        [ -n "$probe_window" ]
    }
    wait_until 20 _probe_managed || { echo "e2e: the window manager manages no window" >&2; return 1; }
    "$E2E_TOOLS/xclose" --delete "$probe_window"
    wait "$probe_pid" 2>/dev/null || true
}
