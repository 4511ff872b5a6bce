# A headless X server of the caller's own (Xvfb at 96 pixels per inch, 1024 x 768) with openbox
# as window manager; wine waits about two seconds for one when a window closes.
# Usage: start_x_server; ... ; stop_x_server   (sets DISPLAY; X_SERVER_PID, WINDOW_MANAGER_PID)
start_x_server() {
    local scratch number
    scratch=$(mktemp -d)
    # Xvfb picks a free display and writes its number to the file once it listens.
    Xvfb -displayfd 9 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 9>"$scratch/display" \
        >/dev/null 2>&1 &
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
