#!/usr/bin/env bash
# Start-up cost of pivella beside a minimal Qt Widgets program (one QMainWindow), as whole
# processes on a private Xvfb display with the openbox window manager (and trayer when it is
# installed, so pivella's notification-area icon is really made):
#   - time from starting the program to its window being mapped (the window manager maps
#     the window's frame; seen through xev on the root window, no polling);
#   - peak memory: VmHWM of /proc/PID/status, read once the window is mapped and the program
#     has had a second to paint it.
# The programs run in turns (A B C A B C ...) after one warm-up run each; medians are
# quoted, with the ratios pivella / minimal. The third program is the minimal one showing
# one line of text: an empty window never loads the font database, which any window with
# text pays for (fontconfig set-up and font matching).
#
#   bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build-test, 7)
#
# Needs Xvfb, openbox, xev and xprop (x11-utils), xdotool; the build must have PIVELLA_APP and PIVELLA_BENCH on.
set -euo pipefail

build="$(realpath "${1:-build-test}")"
runs="${2:-7}"
pivella="$build/bin/pivella"
minimal="$build/bin/minimal-qt-window"
for f in "$pivella" "$minimal"; do
    [ -x "$f" ] || { echo "not built: $f" >&2; exit 2; }
done
for t in Xvfb openbox xev xprop xdotool stdbuf; do
    command -v "$t" >/dev/null || { echo "not installed: $t" >&2; exit 2; }
done

. "$(dirname "$0")/private-session.sh"
begin_private_session "$build"

tray=no
if command -v trayer >/dev/null; then
    trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
        >/dev/null 2>&1 &
    pids+=($!)
    tray=yes
fi

# Every window mapped on the screen from now on is announced on this pipe.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
pids+=($!)
exec 4<"$work/events"

drain() { while read -r -t 0.3 _ <&4; do :; done; }

# One run of a program and its arguments: prints "milliseconds kilobytes".
measure() {
    local line start end pid hwm
    drain
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    pids+=("$pid")
    while true; do
        if ! read -r -t 60 line <&4; then
            echo "no window mapped by $*" >&2
            exit 1
        fi
        [[ "$line" == MapNotify* ]] || continue
        end=$(date +%s%N)
        # Only a window of this program counts (not, say, another client's pop-up).
        xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
    done
    sleep 1
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    unset 'pids[${#pids[@]}-1]'
    # A program ended by a signal leaves its single-instance socket: remove it so that every
    # run of pivella starts alike.
    rm -f "$XDG_RUNTIME_DIR"/* 2>/dev/null || true
    echo "$(((end - start) / 1000000)) $hwm"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
range() { sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%s..%s", lo, hi}'; }

# Warm-up (also writes pivella's settings file once, as any later start finds it).
measure "$work/program/pivella" >/dev/null
measure "$minimal" >/dev/null
measure "$minimal" --label >/dev/null
: >"$work/a"
: >"$work/b"
: >"$work/c"
for ((i = 0; i < runs; i++)); do
    measure "$work/program/pivella" >>"$work/a"
    measure "$minimal" >>"$work/b"
    measure "$minimal" --label >>"$work/c"
done

report() {
    local name="$1" file="$2"
    printf "%-18s %8s ms (%s)   %8s kB (%s)\n" "$name" \
        "$(cut -d' ' -f1 "$file" | median)" "$(cut -d' ' -f1 "$file" | range)" \
        "$(cut -d' ' -f2 "$file" | median)" "$(cut -d' ' -f2 "$file" | range)"
}
echo "start to window mapped, and peak memory; $runs runs each in turns, display $DISPLAY," \
    "notification area: $tray"
printf "%-18s %8s    %-10s   %8s    %s\n" "program" "median" "(min..max)" "median" "(min..max)"
report pivella "$work/a"
report minimal-qt-window "$work/b"
report "  ... --label" "$work/c"
ta=$(cut -d' ' -f1 "$work/a" | median)
tb=$(cut -d' ' -f1 "$work/b" | median)
ma=$(cut -d' ' -f2 "$work/a" | median)
mb=$(cut -d' ' -f2 "$work/b" | median)
tc=$(cut -d' ' -f1 "$work/c" | median)
mc=$(cut -d' ' -f2 "$work/c" | median)
ratio() {
    awk -v ta="$1" -v tb="$2" -v ma="$3" -v mb="$4" -v what="$5" \
        'BEGIN {printf "ratio pivella / %s (medians): time %.2f, peak memory %.2f\n", what, ta / tb, ma / mb}'
}
ratio "$ta" "$tb" "$ma" "$mb" "minimal"
ratio "$ta" "$tc" "$ma" "$mc" "minimal --label"
