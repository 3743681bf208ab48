# Times the phases of a script: `phase NAME COMMAND...` runs the command and notes how long it
# took; `phase_summary` prints every phase's time and the total. A failing phase stops the
# script (set -e) after printing the times so far.
# shellcheck shell=bash
phase_names=()
phase_seconds=()
phase_start_all=$SECONDS

phase_summary() {
    local i
    echo
    echo "Phase times:"
    for i in "${!phase_names[@]}"; do
        printf '  %-28s %4d s\n' "${phase_names[$i]}" "${phase_seconds[$i]}"
    done
    printf '  %-28s %4d s\n' "total" "$((SECONDS - phase_start_all))"
}

phase() {
    local name=$1 start=$SECONDS rc=0
    shift
    echo "=== $name"
    "$@" || rc=$?
    phase_names+=("$name")
    phase_seconds+=("$((SECONDS - start))")
    echo "=== $name: $((SECONDS - start)) s"
    if [ "$rc" -ne 0 ]; then
        echo "=== $name failed (exit $rc)"
        phase_summary
        exit "$rc"
    fi
}
