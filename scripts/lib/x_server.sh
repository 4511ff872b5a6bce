# A headless X server of the caller's own (Xvfb at X_SERVER_DPI pixels per inch, 96 unless set,
# 1024 x 768 at 96 and as many inches at other densities, so a scaled window still fits) with
# openbox as window manager; wine waits about two seconds for one when a window closes.
# Usage: start_x_server; ... ; stop_x_server   (sets DISPLAY; X_SERVER_PID, WINDOW_MANAGER_PID)
start_x_server() {
    local scratch number dpi=${X_SERVER_DPI:-96}
    scratch=$(mktemp -d)
    # Xvfb picks a free display and writes its number to the file once it listens.
    Xvfb -displayfd 9 -screen 0 "$((1024 * dpi / 96))x$((768 * dpi / 96))x24" -dpi "$dpi" \
        -nolisten tcp 9>"$scratch/display" >/dev/null 2>&1 &
    X_SERVER_PID=$!
    for _ in $(seq 200); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    number=$(head -n1 "$scratch/display")
    rm -rf "$scratch"
    if [ -z "$number" ]; then
        echo "Xvfb did not start" >&2
        kill "$X_SERVER_PID" 2>/dev/null || true
        return 1
    fi
    export DISPLAY=":$number"
    openbox --sm-disable >/dev/null 2>&1 &
    WINDOW_MANAGER_PID=$!
    sleep 0.3
}

stop_x_server() {
    kill "${WINDOW_MANAGER_PID:-}" 2>/dev/null || true
    kill "${X_SERVER_PID:-}" 2>/dev/null || true
}
