# SPDX-License-Identifier: GPL-3.0-or-later
# A private X session for the run command, the end-to-end tests and the start-up
# benchmark: Xvfb on a free display, a window manager (openbox unless told otherwise)
# and, on request, a private D-Bus session bus. Source this file from bash, then:
#
#     xsession_start [--dbus] [--wm NAME]
#                                 exports DISPLAY (and DBUS_SESSION_BUS_ADDRESS);
#                                 NAME is one of: $XSESSION_WINDOW_MANAGERS,
#                                 or none for a bare X server
#     xsession_start --wayland COMPOSITOR
#                                 a headless Wayland session instead, of mutter
#                                 (GNOME's) or kwin (KDE Plasma's), with the X
#                                 server it starts for X11 programs (Xwayland):
#                                 exports WAYLAND_DISPLAY, DISPLAY, XAUTHORITY
#                                 and DBUS_SESSION_BUS_ADDRESS, as a desktop does
#     trap xsession_stop EXIT
#     ...
#     xsession_print_logs [LINES] prints the end of each of the session's logs
#     xsession_stop               ends exactly the processes it started, by pid
#
# Safe under `set -euo pipefail`. XSESSION_DIR holds the logs while the session runs.

XSESSION_XVFB_PID=
XSESSION_WM_PID=
XSESSION_DBUS_PID=
XSESSION_SHORTCUTS_PID=
XSESSION_DIR=
XSESSION_SAVED_DISPLAY=
XSESSION_SAVED_RUNTIME_DIR=
XSESSION_WM=
# Set while the session is a Wayland compositor's.
XSESSION_WAYLAND=

# The window managers a session can run.
# shellcheck source=../../cmake/design.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../cmake/design.sh"
XSESSION_WINDOW_MANAGERS=$PRIZNAK5_WINDOW_MANAGERS

# Seconds to wait for each piece to come up.
XSESSION_TIMEOUT=${XSESSION_TIMEOUT:-20}
# The screen's size and depth, as Xvfb's -screen option takes it.
XSESSION_SCREEN=${XSESSION_SCREEN:-1280x1024x24}

_xsession_alive() {
    # A zombie still answers kill -0, so read the state as well.
    local pid=$1 state
    [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || return 1
    state=$(sed -e 's/^.*) //' -e 's/ .*//' "/proc/$pid/stat" 2>/dev/null) || return 1
    [ "$state" != Z ] && [ "$state" != X ]
}

_xsession_end() {
    # TERM, up to five seconds' grace, then KILL; reaps the process when it is ours.
    local pid=$1 i
    [ -n "$pid" ] || return 0
    if _xsession_alive "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        for ((i = 0; i < 50; i++)); do
            _xsession_alive "$pid" || break
            sleep 0.1
        done
        if _xsession_alive "$pid"; then
            echo "xsession: pid $pid ignored TERM, killing it" >&2
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    wait "$pid" 2>/dev/null || true
}

_xsession_wm_ready() {
    # No pipe into grep -q: under pipefail its early exit could fail the test.
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ $check == *"window id"* ]]
}

# The last lines of each log of the session (the server's, the window
# manager's or compositor's, the bus's), which go when the session ends.
xsession_print_logs() {
    local log
    for log in "${XSESSION_DIR:-/nonexistent}"/*.log; do
        [ -s "$log" ] || continue
        echo "--- $log" >&2
        tail -n "${1:-20}" "$log" >&2
    done
}

_xsession_fail() {
    echo "xsession: $1" >&2
    xsession_print_logs
    xsession_stop
    return 1
}

xsession_start() {
    local with_dbus=0 wm=openbox
    while [ $# -gt 0 ]; do
        case $1 in
            --dbus) with_dbus=1; shift ;;
            --wayland)
                _xsession_start_wayland "${2:-}"
                return ;;
            --wm) wm=${2:-}; shift 2 || { echo "xsession_start: --wm needs a name" >&2; return 2; } ;;
            *) echo "xsession_start: unknown option $1" >&2; return 2 ;;
        esac
    done
    [[ " $XSESSION_WINDOW_MANAGERS none " == *" $wm "* ]] ||
        { echo "xsession_start: no window manager called '$wm' (one of: $XSESSION_WINDOW_MANAGERS none)" >&2; return 2; }
    if [ -n "$XSESSION_XVFB_PID" ]; then
        echo "xsession_start: a session is already running (Xvfb pid $XSESSION_XVFB_PID)" >&2
        return 1
    fi
    local tool tools=(Xvfb xprop)
    [ "$wm" = none ] || tools+=("$wm")
    for tool in "${tools[@]}"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "xsession_start: $tool is missing" >&2; return 1; }
    done

    XSESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX")
    XSESSION_SAVED_DISPLAY=${DISPLAY-}
    # A desktop session has its own runtime directory; Qt warns without one.
    XSESSION_SAVED_RUNTIME_DIR=${XDG_RUNTIME_DIR-}
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        mkdir -m 700 "$XSESSION_DIR/runtime"
        export XDG_RUNTIME_DIR="$XSESSION_DIR/runtime"
    fi

    # Xvfb writes the display number it picked to the pipe once it accepts clients.
    # A black root (-br) rather than the default weave keeps pixels outside windows
    # predictable.
    local fifo="$XSESSION_DIR/displayfd" display=
    mkfifo "$fifo"
    # The session's processes get a session of their own, so that Ctrl+C in the
    # caller's terminal does not end the X server under a running program; they
    # are stopped by pid in xsession_stop.
    setsid Xvfb -displayfd 3 -screen 0 "$XSESSION_SCREEN" -br -nolisten tcp -noreset \
        3>"$fifo" </dev/null >"$XSESSION_DIR/xvfb.log" 2>&1 &
    XSESSION_XVFB_PID=$!
    read -r -t "$XSESSION_TIMEOUT" display <"$fifo" || true
    rm -f "$fifo"
    [ -n "$display" ] || { _xsession_fail "Xvfb did not report a display"; return 1; }
    export DISPLAY=":$display"

    # The bus comes before the window manager: mutter needs one to start, and
    # kwin_x11 would otherwise join the caller's own (a KDE desktop's, say).
    [ "$wm" != kwin_x11 ] || with_dbus=1
    if [ "$with_dbus" -eq 1 ]; then
        _xsession_start_dbus || return 1
    fi
    XSESSION_WM=$wm
    # Window managers keep settings and caches in the home folder: the window
    # manager alone gets a fresh one, so that the user's settings do not reach it
    # and it writes nothing into the user's.
    mkdir -m 700 "$XSESSION_DIR/home"
    case $wm in
        none) ;;
        openbox) _xsession_start_openbox || return 1 ;;
        kwin_x11)
            _xsession_start_shortcuts || return 1
            _xsession_start_other_wm "$wm" || return 1
            _xsession_wait_for_kwin_shortcuts || return 1
            ;;
        *) _xsession_start_other_wm "$wm" || return 1 ;;
    esac
    return 0
}

_xsession_start_wayland() {
    local compositor=$1 i ready="" command
    case $compositor in
        mutter | kwin) ;;
        *) echo "xsession_start: no Wayland compositor called '$compositor' (mutter or kwin)" >&2; return 2 ;;
    esac
    for command in Xwayland dbus-daemon "${compositor/kwin/kwin_wayland}"; do
        command -v "$command" >/dev/null 2>&1 || { echo "xsession_start: $command is missing" >&2; return 1; }
    done
    XSESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX")
    XSESSION_SAVED_DISPLAY=${DISPLAY-}
    XSESSION_SAVED_RUNTIME_DIR=${XDG_RUNTIME_DIR-}
    mkdir -m 700 "$XSESSION_DIR/runtime" "$XSESSION_DIR/home"
    export XDG_RUNTIME_DIR="$XSESSION_DIR/runtime"
    # Xwayland puts its socket there; a system makes the folder at boot.
    # Two sessions starting at once may both find it missing.
    mkdir -p -m 1777 /tmp/.X11-unix
    _xsession_start_dbus || return 1
    export WAYLAND_DISPLAY="wayland-xsession-$$"
    # Each tells the X display it started for X11 programs: mutter in its log,
    # kwin to the programs it is asked to start once it runs. The log is made
    # here, before the compositor's shell opens it, to be read at once.
    : >"$XSESSION_DIR/$compositor.log"
    if [ "$compositor" = mutter ]; then
        HOME="$XSESSION_DIR/home" setsid mutter --wayland --headless --sm-disable \
            --virtual-monitor "${XSESSION_SCREEN%x*}" --wayland-display "$WAYLAND_DISPLAY" \
            </dev/null >"$XSESSION_DIR/mutter.log" 2>&1 &
    else
        HOME="$XSESSION_DIR/home" setsid kwin_wayland --virtual --xwayland --no-lockscreen \
            --width "${XSESSION_SCREEN%%x*}" --height "$(cut -dx -f2 <<<"$XSESSION_SCREEN")" \
            --socket "$WAYLAND_DISPLAY" \
            "sh -c 'echo \"Using public X11 display \$DISPLAY\" >>\"$XSESSION_DIR/kwin.log\"'" \
            </dev/null >>"$XSESSION_DIR/kwin.log" 2>&1 &
    fi
    XSESSION_WM_PID=$!
    XSESSION_WM=$compositor
    XSESSION_WAYLAND=1
    for ((i = 0; i < XSESSION_TIMEOUT * 50; i++)); do
        ready=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$XSESSION_DIR/$compositor.log" | head -n 1)
        [ -n "$ready" ] && break
        _xsession_alive "$XSESSION_WM_PID" || break
        sleep 0.02
    done
    [ -n "$ready" ] || { _xsession_fail "$compositor started no X server for X11 programs"; return 1; }
    export DISPLAY=$ready
    if [ "$compositor" = mutter ]; then
        XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
        export XAUTHORITY
    fi
    for ((i = 0; i < XSESSION_TIMEOUT * 50; i++)); do
        _xsession_wm_ready && return 0
        sleep 0.02
    done
    _xsession_fail "$compositor manages no X11 window"
}

_xsession_start_openbox() {
    # openbox owns the screen (_NET_SUPPORTING_WM_CHECK) well before its event loop
    # runs, and a window mapped in between can stay unmapped for good: its map
    # request is lost. The --startup command runs just before the loop starts.
    local ready="$XSESSION_DIR/openbox-ready" ready_fd started=0 i
    mkfifo "$ready"
    exec {ready_fd}<>"$ready"
    HOME="$XSESSION_DIR/home" setsid openbox --sm-disable --startup "sh -c 'echo ready >\"$ready\"'" \
        {ready_fd}<&- </dev/null >"$XSESSION_DIR/openbox.log" 2>&1 &
    XSESSION_WM_PID=$!
    for ((i = 0; i < XSESSION_TIMEOUT * 10; i++)); do
        if read -r -t 0.1 -u "$ready_fd" _; then
            started=1
            break
        fi
        _xsession_alive "$XSESSION_WM_PID" || break
    done
    exec {ready_fd}<&-
    rm -f "$ready"
    [ "$started" -eq 1 ] || { _xsession_fail "openbox did not start"; return 1; }
    _xsession_wm_ready || { _xsession_fail "openbox did not take the screen"; return 1; }
    return 0
}

# Others have no hook that runs once they handle requests: the caller that maps a
# window at once should first see one managed (e2e_lib.sh's wm_manages_windows).
_xsession_start_other_wm() {
    local wm=$1 command i
    case $wm in
        metacity) command=(metacity --sm-disable) ;;
        marco) command=(marco --sm-disable --no-composite) ;;
        mutter) command=(mutter --x11 --sm-disable) ;;
        xfwm4) command=(xfwm4 --compositor=off --sm-client-disable) ;;
        # Without compositing, as the other compositing window managers here run.
        kwin_x11) command=(env KWIN_COMPOSE=N kwin_x11) ;;
        fluxbox)
            # fluxbox has fbsetbg set or restore a wallpaper unless the overlay
            # says "unset"; without a program for that, fbsetbg puts up a message
            # window, one more window on the desktop and in Alt+Tab's list (and a
            # process that outlives the session). fluxbox adds its other default
            # files next to this one.
            mkdir -m 700 "$XSESSION_DIR/home/.fluxbox"
            echo "background: unset" >"$XSESSION_DIR/home/.fluxbox/overlay"
            command=(fluxbox) ;;
        *) command=("$wm") ;;
    esac
    HOME="$XSESSION_DIR/home" setsid "${command[@]}" </dev/null >"$XSESSION_DIR/$wm.log" 2>&1 &
    XSESSION_WM_PID=$!
    for ((i = 0; i < XSESSION_TIMEOUT * 50; i++)); do
        _xsession_wm_ready && return 0
        _xsession_alive "$XSESSION_WM_PID" || break
        sleep 0.02
    done
    _xsession_fail "$wm did not take the screen"
}

_xsession_start_dbus() {
    command -v dbus-daemon >/dev/null 2>&1 || { _xsession_fail "dbus-daemon is missing"; return 1; }
    # Kept as a child, not forked away, so that it is reaped here when it ends.
    local address= fifo="$XSESSION_DIR/dbus-address"
    mkfifo "$fifo"
    _xsession_write_bus_services
    XDG_DATA_HOME="$XSESSION_DIR/bus-data" setsid dbus-daemon --session --nofork --nopidfile --print-address=3 \
        3>"$fifo" </dev/null >"$XSESSION_DIR/dbus.log" 2>&1 &
    XSESSION_DBUS_PID=$!
    read -r -t "$XSESSION_TIMEOUT" address <"$fifo" || true
    rm -f "$fifo"
    [ -n "$address" ] || { _xsession_fail "dbus-daemon gave no address"; return 1; }
    export DBUS_SESSION_BUS_ADDRESS=$address
    export DBUS_SESSION_BUS_PID=$XSESSION_DBUS_PID
}

# Services the bus must not start, each shadowed by a service of the same name
# that fails at once (the bus reads its user's data folder first). kwin_x11 asks
# for KDE's global shortcuts daemon, which the bus would start as a child of its
# own, without the display, and which would outlive the session, ended by no one
# here: the session starts that daemon itself (_xsession_start_shortcuts).
_xsession_write_bus_services() {
    local services="$XSESSION_DIR/bus-data/dbus-1/services"
    mkdir -p "$services"
    printf '[D-BUS Service]\nName=org.kde.kglobalaccel\nExec=/bin/false\n' \
        >"$services/org.kde.kglobalaccel.service"
}

_xsession_bus_has() {
    local reply
    reply=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null) || return 1
    [[ $reply == *"boolean true"* ]]
}

# kwin_x11 takes Alt+Tab, Alt+F4 and its other keys through KDE's global
# shortcuts daemon, as on a Plasma desktop; it must be on the bus before kwin
# starts, which registers its keys there once.
_xsession_start_shortcuts() {
    local i daemon
    daemon=$(_xsession_shortcuts_daemon) || { _xsession_fail "KDE's global shortcuts daemon is missing"; return 1; }
    HOME="$XSESSION_DIR/home" setsid "$daemon" </dev/null >"$XSESSION_DIR/kglobalaccel.log" 2>&1 &
    XSESSION_SHORTCUTS_PID=$!
    for ((i = 0; i < XSESSION_TIMEOUT * 50; i++)); do
        _xsession_bus_has org.kde.kglobalaccel && return 0
        _xsession_alive "$XSESSION_SHORTCUTS_PID" || break
        sleep 0.02
    done
    _xsession_fail "${daemon##*/} did not come on the bus"
}

# KDE Frameworks 5's daemon (Debian 12), or Plasma 6's, which replaced it and
# lives among the libraries' helpers (Debian 13).
_xsession_shortcuts_daemon() {
    local daemon
    for daemon in "$(command -v kglobalaccel5 || true)" \
        /usr/lib/*/libexec/kglobalacceld /usr/libexec/kglobalacceld; do
        [ -n "$daemon" ] && [ -x "$daemon" ] && { echo "$daemon"; return 0; }
    done
    return 1
}

# The daemon grabs a key as kwin registers it: the session is ready for the
# tests' keys once the two they press are registered.
_xsession_wait_for_kwin_shortcuts() {
    local i names
    for ((i = 0; i < XSESSION_TIMEOUT * 50; i++)); do
        names=$(dbus-send --session --print-reply --dest=org.kde.kglobalaccel /component/kwin \
            org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null) || names=
        if [[ $names == *'"Walk Through Windows"'* && $names == *'"Window Close"'* ]]; then
            return 0
        fi
        sleep 0.02
    done
    _xsession_fail "kwin_x11 registered no Alt+Tab and Alt+F4"
}

xsession_stop() {
    # The window manager first, then the shortcuts daemon and the bus, then the
    # server their clients need.
    _xsession_end "$XSESSION_WM_PID"
    _xsession_end "$XSESSION_SHORTCUTS_PID"
    _xsession_end "$XSESSION_DBUS_PID"
    _xsession_end "$XSESSION_XVFB_PID"
    if [ -n "$XSESSION_DBUS_PID" ]; then
        unset DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
    fi
    if [ -n "$XSESSION_DIR" ] && [ "${XDG_RUNTIME_DIR:-}" = "$XSESSION_DIR/runtime" ]; then
        if [ -n "$XSESSION_SAVED_RUNTIME_DIR" ]; then
            export XDG_RUNTIME_DIR=$XSESSION_SAVED_RUNTIME_DIR
        else
            unset XDG_RUNTIME_DIR
        fi
    fi
    if [ -n "$XSESSION_WAYLAND" ]; then
        unset WAYLAND_DISPLAY XAUTHORITY
    fi
    if [ -n "$XSESSION_XVFB_PID" ] || [ -n "$XSESSION_WAYLAND" ]; then
        if [ -n "$XSESSION_SAVED_DISPLAY" ]; then
            export DISPLAY=$XSESSION_SAVED_DISPLAY
        else
            unset DISPLAY
        fi
    fi
    XSESSION_DBUS_PID=
    XSESSION_SHORTCUTS_PID=
    XSESSION_WM_PID=
    XSESSION_XVFB_PID=
    XSESSION_WM=
    XSESSION_WAYLAND=
    if [ -n "$XSESSION_DIR" ]; then
        rm -rf "$XSESSION_DIR"
        XSESSION_DIR=
    fi
    return 0
}
