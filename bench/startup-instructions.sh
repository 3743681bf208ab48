#!/usr/bin/env bash
# Start-up work of pivella beside the minimal Qt window showing one label, counted in
# instructions: valgrind's callgrind counts the instructions each program runs from its start to
# the first turn of its event loop (its window created and shown, before its first paint), on
# a private Xvfb display with openbox. Unlike times, the counts do not depend on what else the
# machine is doing: the same build gives the same figures, so small changes show.
#
#   bench/startup-instructions.sh [BUILD_DIR]      (default: build-test)
#
# Needs valgrind, Xvfb, openbox and xprop (x11-utils); the build must have PIVELLA_APP and PIVELLA_BENCH on.
set -euo pipefail

build="$(realpath "${1:-build-test}")"
pivella="$build/bin/pivella"
minimal="$build/bin/minimal-qt-window"
ender="$build/bench/libend-at-first-turn.so"
for f in "$pivella" "$minimal" "$ender"; do
    [ -e "$f" ] || { echo "not built: $f" >&2; exit 2; }
done
for t in Xvfb openbox xprop valgrind; do
    command -v "$t" >/dev/null || { echo "not installed: $t" >&2; exit 2; }
done

. "$(dirname "$0")/private-session.sh"
begin_private_session "$build"

# Instructions (millions) of one run of a program and its arguments.
count() {
    rm -f "$work"/callgrind.* "$XDG_RUNTIME_DIR"/* 2>/dev/null || true
    valgrind --tool=callgrind --trace-children=yes \
        --callgrind-out-file="$work/callgrind.%p" env LD_PRELOAD="$ender" "$@" \
        >/dev/null 2>"$work/valgrind.log" || true
    # The largest profile is the program's (the others are env's, which execs it).
    local profile
    profile="$(ls -S "$work"/callgrind.* | head -1)"
    awk '/^summary:/ {printf "%.1f", $2 / 1e6; exit}' "$profile"
}

# A first run writes pivella's settings file, as any later start finds it.
env LD_PRELOAD="$ender" "$work/program/pivella" >/dev/null 2>&1 || true
a=$(count "$work/program/pivella")
c=$(count "$minimal" --label)
printf "instructions from start to the first event-loop turn (millions)\n"
printf "%-24s %8s\n" pivella "$a" "minimal-qt-window --label" "$c"
awk -v a="$a" -v c="$c" 'BEGIN {printf "ratio pivella / minimal --label: %.2f\n", a / c}'
