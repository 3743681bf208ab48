# Sourced by the start-up benchmarks: a private X session for the programs they start.
#   begin_private_session BUILD_DIR
# makes a scratch folder ($work, removed on exit with every process listed in $pids, newest
# first), copies the program folder there ($work/program: pivella, its print module, its skins
# and manual), points HOME, the XDG folders and the session bus into it, and starts Xvfb on a
# free display and openbox, waiting until the window manager runs.

begin_private_session() {
    local build="$1"
    work="$(mktemp -d /tmp/pivella-bench.XXXXXX)"
    pids=()
    trap end_private_session EXIT
    trap 'exit 1' INT TERM

    mkdir -m 700 "$work/runtime" "$work/home" "$work/program"
    cp "$build/bin/pivella" "$work/program/pivella"
    # The print module, beside the program as in the build (loaded only when printing).
    [ -f "$build/bin/libpivella-print.so" ] && cp "$build/bin/libpivella-print.so" "$work/program/"
    local extra
    for extra in AppSkins Help; do
        [ -d "$build/bin/$extra" ] && cp -r "$build/bin/$extra" "$work/program/"
    done
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XAUTHORITY SESSION_MANAGER
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
    # No session bus: an address that leads nowhere keeps libdbus from launching one.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

    # A free display number, chosen by Xvfb itself.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        >/dev/null 2>&1 &
    pids+=($!)
    local _
    for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -1 "$work/display")"

    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

end_private_session() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
