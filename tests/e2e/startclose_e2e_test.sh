#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts and closes the program many times in a row under one private X session,
# closing each window as soon as it has shown its first frame: in turn through the
# window manager (_NET_CLOSE_WINDOW, which openbox passes on as WM_DELETE_WINDOW)
# and by sending WM_DELETE_WINDOW straight to the window. Every run must end with
# exit code 0, leave no process behind and print no X error.
#
#     startclose_e2e_test.sh PROGRAM TOOLS-DIR [--runs N]
#
# The number of runs is 200 unless --runs or E2E_STARTCLOSE_RUNS says otherwise.
source "$(dirname "${BASH_SOURCE[0]}")/opening.sh"
usage="PROGRAM TOOLS-DIR [--runs N]"
e2e_arguments "$usage" "$@"
program=$1 tools=$2
shift 2
runs=${E2E_STARTCLOSE_RUNS:-200}
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=${2:?$usage}; shift 2 ;;
        *) echo "usage: ${0##*/} $usage" >&2; exit 2 ;;
    esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "startclose: --runs needs a positive number" >&2; exit 2; }

e2e_init "$tools" "$program"

# A bus of its own, or every start of the program spawns one that outlives it.
xsession_start --dbus

# One run; prints what went wrong, nothing when all went well.
one_run() {
    local i=$1 status=0 pid code
    run_out="$E2E_WORK/run-$i.out" run_err="$E2E_WORK/run-$i.err"
    if ((i % 2 == 0)); then
        "$E2E_TOOLS/first-frame" --close --timeout 20 --name "$E2E_CAPTION" -- \
            "$E2E_PROGRAM" >"$run_out" 2>"$run_err" || status=$?
        [ -n "$(ff_key window "$run_out")" ] || echo "no window came (first-frame status $status)"
        code=$(ff_key exit_code "$run_out")
        [ "$code" = 0 ] ||
            echo "exit code '${code}' (signal '$(ff_key term_signal "$run_out")', first-frame status $status)"
    else
        if run_start "run-$i" 2>/dev/null; then
            "$E2E_TOOLS/xclose" --delete "$run_win"
            run_wait_end 10 || true
            [ "$run_exit" = 0 ] || echo "exit code '$run_exit' after WM_DELETE_WINDOW"
        else
            echo "no window came"
            run_wait_end 1 || true
        fi
        e2e_children=()
    fi
    pid=$(ff_key pid "$run_out")
    [ -z "$pid" ] || ! _xsession_alive "$pid" || echo "the program (pid $pid) still runs"
    [ -z "$(program_leftovers)" ] || echo "processes of the program left: $(program_leftovers | paste -sd' ')"
    [ -z "$(x_error_lines "$run_err")" ] || echo "X errors: $(x_error_lines "$run_err" | head -n 3 | paste -sd'|')"
}

starts_and_closes_again_and_again() {
    local runs=$1 i start elapsed_ms failed_runs=0 problems line other
    start=$(now_us)
    for ((i = 1; i <= runs; i++)); do
        # Not in a subshell, so that the cleanup knows first-frame's pid.
        one_run "$i" >"$E2E_WORK/problems"
        problems=$(<"$E2E_WORK/problems")
        if [ -n "$problems" ]; then
            failed_runs=$((failed_runs + 1))
            while IFS= read -r line; do fail "run $i: $line"; done <<<"$problems"
            sed 's/^/    stderr: /' "$E2E_WORK/run-$i.err" | head -n 10
        else
            pass "run $i: shown, closed, exit code 0, nothing left, no X error"
        fi
    done
    elapsed_ms=$((($(now_us) - start) / 1000))

    # Anything else the program printed, once per distinct line, for the reader.
    other=$(cat "$E2E_WORK"/run-*.err | grep -v '^first-frame:' | sort | uniq -c | sort -rn |
        grep -v -e 'QStandardPaths: XDG_RUNTIME_DIR not set' || true)
    if [ -n "$other" ]; then
        echo "note: other lines on the program's stderr (count, line):"
        sed 's/^/note:   /' <<<"$other"
    fi
    echo "$runs runs in $elapsed_ms ms ($((elapsed_ms / runs)) ms a run), $failed_runs with problems"
}

scenario "$runs starts and closes" starts_and_closes_again_and_again "$runs"
e2e_summary
