# An X server of the script's own (Xvfb on a free display), with or without a window manager, and
# the background processes the script runs on it. Sourcing this file only defines functions:
# nothing starts and no trap is set until the caller asks.
#
# Usage:
#   start_x_server [--screen WxH] [--dpi N] [--window-manager none|openbox] [--logs FOLDER]
#       Starts Xvfb and returns once it takes connections (and, with openbox, once openbox manages
#       the screen); exports DISPLAY for it, unsets WAYLAND_DISPLAY and QT_QPA_PLATFORM, and sets
#       X_SERVER_PID and WINDOW_MANAGER_PID. The screen is WxH pixels (1280x1024 unless given) at
#       96 pixels per inch; with --dpi it has N pixels per inch and as many inches, so a window
#       scaled with the density still fits. Without --dpi, Xvfb's own density. Xvfb's and
#       openbox's output go to xvfb.log and openbox.log in FOLDER (kept by the caller), otherwise
#       to a folder that stop_x_server removes. On failure prints why, with the log, stops what
#       it started and returns 1.
#   stop_x_server      the window manager, then the X server; does nothing when none runs
#   stop_process PID   ends PID and waits for it (killed when it outlives 5 s)
#
#   begin_session [--runtime-dir]
#                      sets work, a scratch folder only the user can read, and pids, an empty list
#                      of the background processes the script starts (pids+=($!)); with
#                      --runtime-dir, exports XDG_RUNTIME_DIR as a private folder in work, so the
#                      programs' sockets are the session's own
#   stop_processes     stops the processes in pids, the last started first, and empties the list
#   end_session        stop_processes, stop_x_server, and removes work; a caller's EXIT trap

start_x_server() {
    local screen=1280x1024 dpi="" window_manager=none logs=""
    [ -z "${X_SERVER_PID:-}" ] || { echo "start_x_server: one runs already" >&2; return 2; }
    while [ $# -gt 0 ]; do
        [ $# -ge 2 ] || { echo "start_x_server: $1 wants a value" >&2; return 2; }
        case "$1" in
            --screen) screen=$2 ;;
            --dpi) dpi=$2 ;;
            --window-manager) window_manager=$2 ;;
            --logs) logs=$2 ;;
            *) echo "start_x_server: unknown option '$1'" >&2; return 2 ;;
        esac
        shift 2
    done
    [[ $screen =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] ||
        { echo "start_x_server: a screen is WIDTHxHEIGHT, not '$screen'" >&2; return 2; }
    [[ -z $dpi || $dpi =~ ^[1-9][0-9]*$ ]] ||
        { echo "start_x_server: a density is pixels per inch, not '$dpi'" >&2; return 2; }
    case "$window_manager" in
        none | openbox) ;;
        *) echo "start_x_server: the window manager is none or openbox, not '$window_manager'" >&2; return 2 ;;
    esac

    local width=${screen%x*} height=${screen#*x} density=()
    if [ -n "$dpi" ]; then
        width=$((width * dpi / 96)) height=$((height * dpi / 96))
        density=(-dpi "$dpi")
    fi
    # Two X servers starting at the same moment can race for one display number, and the loser
    # exits after it has announced the number. The server is then started again, twice at most.
    local attempt
    for attempt in 1 2 3; do
        start_x_server_once_ "$width" "$height" "$window_manager" "$logs" "${density[@]}" &&
            return 0
        [ "$attempt" -lt 3 ] && echo "start_x_server: trying again" >&2
    done
    return 1
}

start_x_server_once_() {  # WIDTH HEIGHT WINDOW_MANAGER LOGS [DENSITY OPTIONS]
    local width=$1 height=$2 window_manager=$3 logs=$4
    shift 4
    x_server_folder_=$(mktemp -d)
    logs=${logs:-$x_server_folder_}
    # Xvfb picks a free display itself and writes its number to fd 3 once it takes connections.
    # No key repeat (-r): on a busy machine xdotool can hold a key past the repeat delay, and a
    # key typed twice puts the checks' counts in the wrong fields.
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" "$@" -r -nolisten tcp \
        3>"$x_server_folder_/display" >"$logs/xvfb.log" 2>&1 &
    X_SERVER_PID=$!
    WINDOW_MANAGER_PID=''
    for _ in $(seq 200); do
        [ -s "$x_server_folder_/display" ] && break
        kill -0 "$X_SERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$x_server_folder_/display" ]; then
        x_server_failed_ "Xvfb did not start" "$logs/xvfb.log"
        return 1
    fi
    DISPLAY=":$(head -n1 "$x_server_folder_/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    if ! xdpyinfo >/dev/null 2>&1 && ! { sleep 0.5; xdpyinfo >/dev/null 2>&1; }; then
        x_server_failed_ "Xvfb took no connection on $DISPLAY" "$logs/xvfb.log"
        return 1
    fi
    [ "$window_manager" = openbox ] || return 0

    # No session manager: the screen is this script's alone. Openbox announces itself on the root
    # window once it manages the screen; a window mapped from then on gets its frame and focus
    # (wine, for one, waits about two seconds for a window manager when a window closes).
    openbox --sm-disable >"$logs/openbox.log" 2>&1 &
    WINDOW_MANAGER_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WINDOW_MANAGER_PID" 2>/dev/null || break
        sleep 0.1
    done
    x_server_failed_ "openbox did not start" "$logs/openbox.log"
    return 1
}

x_server_failed_() {  # x_server_failed_ WHAT LOG
    echo "$1; its output:" >&2
    cat "$2" >&2 || true
    stop_x_server
}

stop_x_server() {
    [ -n "${WINDOW_MANAGER_PID:-}" ] && stop_process "$WINDOW_MANAGER_PID"
    [ -n "${X_SERVER_PID:-}" ] && stop_process "$X_SERVER_PID"
    WINDOW_MANAGER_PID='' X_SERVER_PID=''
    [ -z "${x_server_folder_:-}" ] || rm -rf "$x_server_folder_"
    x_server_folder_=''
}

# Each process ends before the next one is stopped: weston, told to end while its X server went
# away under it, was once seen spinning for minutes.
stop_process() {  # stop_process PID
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        case "$(ps -o stat= -p "$1" 2>/dev/null)" in
            "" | Z*) wait "$1" 2>/dev/null || true; return 0 ;;
        esac
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

begin_session() {
    work=$(mktemp -d)
    chmod 700 "$work"
    pids=()
    case "${1:-}" in
        "") ;;
        --runtime-dir)
            export XDG_RUNTIME_DIR=$work/runtime
            mkdir -m 700 "$XDG_RUNTIME_DIR" ;;
        *) echo "begin_session: unknown option '$1'" >&2; return 2 ;;
    esac
}

stop_processes() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_process "${pids[i]}"; done
    pids=()
}

end_session() {
    stop_processes
    stop_x_server
    wait 2>/dev/null || true
    rm -rf "$work"
}
