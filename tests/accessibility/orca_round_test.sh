#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole rounds of the drill played with Orca, the screen reader a blind learner
# uses on Linux, driven by its own keys: the program and Orca on a private X
# server and session bus with the accessibility bus, Russian as the learner's
# language, and what Orca speaks and brailles read from its debug file.
#
#     orca_round_test.sh PROGRAM DESIGN-DIR [ROUNDS [KEEP-LOG]]
#
# DESIGN-DIR holds the build's priznak5_design.py; Orca's debug file is copied
# to KEEP-LOG when given. Ends every process it started by its pid.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/opening.sh"
e2e_arguments "PROGRAM DESIGN-DIR [ROUNDS [KEEP-LOG]]" "$@"
program=$(realpath "$1")
PYTHONPATH=$(realpath "$2")${PYTHONPATH:+:$PYTHONPATH}
export PYTHONPATH
rounds=${3:-2}
keep_log=${4:-}

launcher=/usr/libexec/at-spi-bus-launcher
for tool in "$launcher" /usr/bin/orca xdotool xset dbus-send localedef; do
    command -v "$tool" >/dev/null || { echo "orca_round_test: $tool is missing" >&2; exit 1; }
done

launcher_pid=
orca_pid=
program_pid=
work=
stop_all() {
    _xsession_end "$program_pid"
    _xsession_end "$orca_pid"
    _xsession_end "$launcher_pid"
    [ -z "$keep_log" ] || [ -z "$work" ] || cp "$work/orca-debug.out" "$keep_log" 2>/dev/null || true
    [ -z "$work" ] || rm -rf "$work"
}
e2e_at_exit stop_all

work=$(mktemp -d "${TMPDIR:-/tmp}/orca_round.XXXXXX")
# Orca and the program keep settings and caches in a home of their own, and
# speak Russian as the learner's desktop does; the locale is made here, so
# that the machine needs none generated.
mkdir -p "$work/home" "$work/prefs" "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache LOCPATH=$work/locale LANG=ru_RU.UTF-8 LANGUAGE=ru LC_ALL=
unset LC_ALL

xsession_start --dbus
# A key held past the X server's repeat delay, as xdotool's can be on a loaded
# machine, would count twice and move the review one card too far.
xset r off
"$launcher" --launch-immediately </dev/null >"$work/launcher.log" 2>&1 &
launcher_pid=$!
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_until 5 owned || { echo "orca_round_test: the accessibility bus did not come up" >&2; exit 1; }

debug_file=$work/orca-debug.out
# Debian's Orca belongs to its own Python, whatever python3 the PATH finds.
/usr/bin/python3 "$here/orca_headless.py" -u "$work/prefs" --debug-file="$debug_file" \
    </dev/null >"$work/orca.log" 2>&1 &
orca_pid=$!
# Orca says that it is on once it listens.
orca_ready() { grep -aq "SPEECH OUTPUT" "$debug_file" 2>/dev/null; }
wait_until 20 orca_ready || { echo "orca_round_test: Orca did not start" >&2; cat "$work/orca.log" >&2; exit 1; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" </dev/null >"$work/program.log" 2>&1 &
program_pid=$!

status=0
/usr/bin/python3 "$here/orca_round.py" "$debug_file" "$rounds" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- what Orca spoke and brailled"
    grep -a "SPEECH OUTPUT\|BRAILLE LINE" "$debug_file" | tail -n 60 || true
    echo "--- program output"
    cat "$work/program.log"
fi
exit "$status"
