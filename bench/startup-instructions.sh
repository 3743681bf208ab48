#!/usr/bin/env bash
# Start-up work of pivella beside the minimal Qt window showing one label, counted in
# instructions: valgrind's callgrind counts the instructions each program runs from its start to
# the first turn of its event loop (its window created and shown, before its first paint), on
# a private Xvfb display with openbox. Unlike times, the counts do not depend on what else the
# machine is doing: the same build gives the same figures, so small changes show.
#
#   bench/startup-instructions.sh [BUILD_DIR]      (default: build)
#
# Needs valgrind, Xvfb and openbox; the build must have PIVELLA_APP and PIVELLA_BENCH on.
set -euo pipefail

build="$(realpath "${1:-build}")"
pivella="$build/bin/pivella"
minimal="$build/bin/minimal-qt-window"
ender="$build/bench/libend-at-first-turn.so"
for f in "$pivella" "$minimal" "$ender"; do
    [ -e "$f" ] || { echo "not built: $f" >&2; exit 2; }
done
for t in Xvfb openbox valgrind; do
    command -v "$t" >/dev/null || { echo "not installed: $t" >&2; exit 2; }
done

work="$(mktemp -d /tmp/pivella-instructions.XXXXXX)"
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir -m 700 "$work/runtime" "$work/home" "$work/program"
cp "$pivella" "$work/program/pivella"
for extra in AppSkins Help; do
    [ -d "$build/bin/$extra" ] && cp -r "$build/bin/$extra" "$work/program/"
done
cp "$build"/bin/*.so "$work/program/" 2>/dev/null || true
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XAUTHORITY SESSION_MANAGER
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1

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
