# Times the phases of a script: `phase NAME COMMAND...` runs the command and notes how long it
# took and how many seconds of processor time it and everything it started used (user and
# system; on a busy machine the processor time varies much less than the elapsed time);
# `phase_summary` prints every phase's times and the totals. A failing phase stops the script
# (set -e) after printing the times so far.
# shellcheck shell=bash
phase_names=()
phase_seconds=()
phase_cpu=()
phase_start_all=$SECONDS

# Sets children_cpu to the processor seconds used so far by the commands this shell has run
# (bash's `times`, second line: its children's user and system time). `times` must run in this
# shell, not in a subshell (a pipeline's or a command substitution's has no children of its
# own), so it writes to a file and the function sets a variable.
phase_times_file=$(mktemp)
trap 'rm -f "$phase_times_file"' EXIT
children_cpu=0
children_cpu_seconds() {
    times >"$phase_times_file"
    children_cpu=$(awk 'NR == 2 {
        total = 0
        for (i = 1; i <= 2; ++i) { split($i, t, "m"); sub("s", "", t[2]); total += t[1] * 60 + t[2] }
        printf "%d\n", total }' "$phase_times_file")
}
children_cpu_seconds
phase_cpu_start_all=$children_cpu

phase_summary() {
    local i
    echo
    echo "Phase times (elapsed, processor):"
    for i in "${!phase_names[@]}"; do
        printf '  %-28s %4d s %6d s\n' "${phase_names[$i]}" "${phase_seconds[$i]}" "${phase_cpu[$i]}"
    done
    children_cpu_seconds
    printf '  %-28s %4d s %6d s\n' "total" "$((SECONDS - phase_start_all))" \
        "$((children_cpu - phase_cpu_start_all))"
}

phase() {
    local name=$1 start=$SECONDS cpu_start rc=0
    children_cpu_seconds
    cpu_start=$children_cpu
    shift
    echo "=== $name"
    "$@" || rc=$?
    phase_names+=("$name")
    phase_seconds+=("$((SECONDS - start))")
    children_cpu_seconds
    phase_cpu+=("$((children_cpu - cpu_start))")
    echo "=== $name: $((SECONDS - start)) s, ${phase_cpu[-1]} s of processor time"
    if [ "$rc" -ne 0 ]; then
        echo "=== $name failed (exit $rc)"
        phase_summary
        exit "$rc"
    fi
}
