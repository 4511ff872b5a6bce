# Sourced by the end-to-end checks and the window benchmarks: a scratch folder in $work, the
# processes in $pids stopped one after the other in reverse order on exit (the X server last),
# and start_x_server, which runs an X server of its own on a free display, without a window
# manager.
work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_process "${pids[i]}"; done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# Each process ends before the next one is stopped: weston, told to end while its X server went
# away under it, was once seen spinning for minutes. One that outlives 5 s is killed.
stop_process() {  # stop_process PID
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        case "$(ps -o stat= -p "$1" 2>/dev/null)" in "" | Z*) return 0 ;; esac
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
}
trap cleanup EXIT

start_x_server() {
    # Xvfb picks a free display itself and writes its number to fd 3.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}
