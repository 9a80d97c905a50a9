# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034  # CAPTION, INSTALLED and UNINSTALL_KEYS are read by the scripts
# What the tests of the Windows packages share, on top of the end-to-end
# library: a wine prefix of the test's own, set up as a Russian PC
# (russian_pc.sh), in which the packages install; readings of the registry,
# shell links and version resources; and a run of the installed program as
# its shortcut starts it.
#
#     source wine_packages_lib.sh
#     packages_begin TOOLS-DIR PREFIX-DIR   the work folder, cleanup on exit
#     packages_prefix                       a prefix with nothing of the program in it
#     wine_job SECONDS CMD...               runs a wine command, 124 when it hangs
#     registry_key KEY / registry_value NAME, link_target LNK, files_of DIR,
#     version_info FILE                     readings
#     play_program PATH                     starts the program, closes its window
#     start_program PATH / program_ended_with CODE NAME
#                                           the program left running for an
#                                           installer to close, and its end
#
# TOOLS-DIR holds the X tools of the Linux build (tests/e2e/tools).

# shellcheck source=../e2e/opening.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/opening.sh"
# shellcheck source=russian_pc.sh
source "$(dirname "${BASH_SOURCE[0]}")/russian_pc.sh"

readonly CAPTION=$PRIZNAK5_CAPTION
# Who makes the program, as the version information and the entries name them.
readonly VENDOR="Разработчики программы «$CAPTION»"
readonly INSTALLED='C:\Program Files\Priznak5'
readonly UNINSTALL_KEYS='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
PACKAGES_TOOLS=
PACKAGES_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

packages_begin() {
    PACKAGES_TOOLS=$1
    if [ ! -x "$PACKAGES_TOOLS/xclose" ]; then
        echo "the X tools of the Linux build are missing in $PACKAGES_TOOLS: build the dev preset first" >&2
        exit 1
    fi
    export WINEPREFIX=$2
    export WINEDEBUG=${WINEDEBUG:--all}
    # No Mono or Gecko; and no winemenubuilder, which would copy the Start-menu
    # shortcut into the Linux desktop's menus under $HOME.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # wine reads and writes the Cyrillic names in the locale's character set.
    export LC_ALL=C.UTF-8
    # A Russian PC (russian_pc.sh): its locale for wine alone, UTF-8 as well.
    russian_pc_locale "$2.locales"
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/windows-packages.XXXXXX")
    e2e_at_exit _packages_end_prefix
}

_packages_end_prefix() { wineserver --kill 2>/dev/null; }

# Kept between runs, but only after a run that passed, which ends with a clean
# removal; otherwise made afresh, so that every install starts with nothing of
# the program in the prefix. packages_end marks it clean when the test passed.
packages_prefix() {
    wineserver --kill 2>/dev/null || true
    if [ ! -e "$WINEPREFIX/.clean" ]; then
        rm -rf "$WINEPREFIX"
        DISPLAY='' wineboot --init >/dev/null 2>&1
        wineserver --wait
    fi
    russian_pc_fonts "$WINEPREFIX"
    rm -f "$WINEPREFIX/.clean"
}

# wine and its tools under the Russian PC's locale.
wine() { env "${RUSSIAN_PC_ENV[@]}" wine "$@"; }
wineboot() { env "${RUSSIAN_PC_ENV[@]}" wineboot "$@"; }

packages_end() {
    [ "$e2e_failed" -ne 0 ] || touch "$WINEPREFIX/.clean"
    e2e_summary
}

# Runs a wine command in the background, as a child ended by its pid on exit,
# and waits up to SECONDS for it; its exit code, or 124 when it hung (a
# dialog of a silent installer, say).
wine_job() {
    local limit=$1
    shift
    "$@" &
    _wine_job=$!
    e2e_children+=("$_wine_job")
    if ! wait_until "$limit" _wine_job_ended; then
        echo "still running after $limit seconds: $*" >&2
        return 124
    fi
    wait "$_wine_job"
}

_wine_job_ended() {
    ! _xsession_alive "$_wine_job"
}

# The values of a registry key as `reg export` writes them, in UTF-8 (reg
# query would print the Cyrillic ones in the console's code page); nothing
# when the key is missing.
registry_key() {
    local file=$E2E_WORK/key.reg
    rm -f "$file"
    wine reg export "$1" "Z:${file//\//\\}" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
}

# One string value of an exported key, its escapes (\\ and \") undone; a
# DWORD value as its decimal number.
registry_value() {
    local line
    line=$(grep "^\"$1\"=" || true)
    case $line in
    *=dword:*) echo $((16#${line##*=dword:})) ;;
    *) sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p" <<<"$line" | sed -E 's/\\(.)/\1/g' ;;
    esac
}

# The subkeys of the "Apps and features" list whose entry names the program.
program_entries() {
    local key
    # reg query names the subkeys in full, under HKEY_LOCAL_MACHINE.
    wine reg query "$UNINSTALL_KEYS" 2>/dev/null | tr -d '\r' | grep -i '^HKEY_.*\\Uninstall\\.' |
        while IFS= read -r key; do
            if [ "$(registry_key "$key" | registry_value DisplayName)" = "$CAPTION" ]; then
                echo "${key##*\\}"
            fi
        done
}

# The path a shell link starts: the local base path of its LinkInfo
# (MS-SHLLINK 2.3), which follows the header and the optional target ID list.
link_target() {
    local file=$1 flags at
    u32() { od -An -t u4 -j "$1" -N 4 "$file" | tr -d ' '; }
    u16() { od -An -t u2 -j "$1" -N 2 "$file" | tr -d ' '; }
    flags=$(u32 20)
    at=76
    if ((flags & 1)); then
        at=$((at + 2 + $(u16 76)))
    fi
    ((flags & 2)) || return 0
    at=$((at + $(u32 $((at + 16)))))
    strings -a -t d "$file" | awk -v at="$at" '$1 == at { sub(/^ *[0-9]+ /, ""); print }'
}

# "PATH SIZE" of every file below a folder, sorted.
files_of() {
    (cd "$1" 2>/dev/null && find . -type f -printf '%P %s\n' | LC_ALL=C sort)
}

# The whole KiB the files below a folder hold together.
kib_of() {
    (cd "$1" && find . -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
}

# The NAME=VALUE lines of a program's version resource (versioninfo.py).
version_info() {
    /usr/bin/python3 "$PACKAGES_HERE/versioninfo.py" "$1"
}

# Starts the program at a Windows PATH, as its shortcut starts it, checks
# that it shows its window, closes the window and checks that the program
# ends with exit code 0. `wine start` on a shortcut returns before the
# program ends, with no exit code of it. wine's loader says which DLL it
# missed. The program never outlives this, so that a removal does not find
# its files in use.
play_program() {
    local path=$1
    WINEDEBUG=-all,err+module wine "$path" >"$E2E_WORK/run.out" 2>"$E2E_WORK/run.err" &
    _play_job=$!
    e2e_children+=("$_play_job")
    _play_window=
    wait_until 40 _play_window_or_end || true
    if [ -n "$_play_window" ]; then
        pass "the program shows its window \"$CAPTION\""
        "$PACKAGES_TOOLS/xclose" --delete "$_play_window"
        local run_exit="still running"
        if wait_until 15 _play_ended; then
            run_exit=0
            wait "$_play_job" || run_exit=$?
        fi
        check_eq "closing the window ends the program with exit code 0" 0 "$run_exit"
    else
        fail "the program shows its window \"$CAPTION\""
        sed 's/^/    /' "$E2E_WORK/run.err"
    fi
    if ! _play_ended; then
        kill -KILL "$_play_job" 2>/dev/null || true
    fi
}

# Starts a Windows program in the background as the wine process itself (not
# a shell around it), so that its process id in $! is the one to end.
wine_background() {
    (exec env "${RUSSIAN_PC_ENV[@]}" WINEDEBUG=-all wine "$@") &
}

# Puts STAND-IN, a program with the drill's caption that does not close, in
# the place of the installed Priznak5.exe in FOLDER and starts it from there,
# so that it holds that file as the program does; the installed program waits
# in WORK for unclosable_end, which ends the stand-in and puts it back.
unclosable_start() {
    local stand_in=$1 folder=$2 work=$3
    cp "$folder/Priznak5.exe" "$work/Priznak5.exe.installed"
    cp "$stand_in" "$folder/Priznak5.exe"
    wine_background "$INSTALLED\\Priznak5.exe" "$CAPTION" >"$work/unclosable.out" 2>&1
    _play_shown $! "the stand-in runs"
}

unclosable_end() {
    local folder=$1 work=$2
    kill -KILL "$_play_job" 2>/dev/null || true
    wait "$_play_job" 2>/dev/null || true
    wine_job 60 wineserver --wait || true
    cp "$work/Priznak5.exe.installed" "$folder/Priznak5.exe"
}

# Takes JOB, just started, as the running program and passes WHAT once its
# window shows.
_play_shown() {
    _play_job=$1
    e2e_children+=("$_play_job")
    _play_window=
    wait_until 40 _play_window_or_end || true
    check_that "$2, its window \"$CAPTION\" shown" test -n "$_play_window"
}

_play_window_or_end() {
    _play_window=$("$PACKAGES_TOOLS/xwindow" find-by-name "$CAPTION" 2>/dev/null | head -n 1)
    [ -n "$_play_window" ] || _play_ended
}

_play_ended() {
    ! _xsession_alive "$_play_job"
}

# Starts the program at a Windows PATH and leaves it running, its window
# shown, for an installer to find; program_ended_with then checks how it
# ended.
start_program() {
    WINEDEBUG=-all wine "$1" >"$E2E_WORK/running.out" 2>&1 &
    _play_shown $! "the program runs"
}

# Passes NAME when the program started by start_program has ended with exit
# code CODE; a program still running fails it and is then killed.
program_ended_with() {
    local run_exit="still running"
    if wait_until 15 _play_ended; then
        run_exit=0
        wait "$_play_job" || run_exit=$?
    fi
    check_eq "$2" "$1" "$run_exit"
    if ! _play_ended; then
        kill -KILL "$_play_job" 2>/dev/null || true
    fi
}
