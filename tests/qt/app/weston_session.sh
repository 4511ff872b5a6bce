# Sourced by the Wayland checks after begin_session and start_x_server (scripts/lib/x_server.sh):
# weston on that X server with its X11 back end (1024x768 at the X server's top-left, which is
# larger), and where weston's scene graph puts the program's windows.
# Usage: start_weston [INI]   (INI: more lines for weston.ini; sets XDG_RUNTIME_DIR and
#                              WAYLAND_DISPLAY)
#        windows        (the program's windows from the top down, "title|left top right bottom|x0 y0")
#        window_named TITLE, top_window
#        pointer_to X Y, click_at X Y [BUTTON]   (in weston's screen, which is at 0,0 on Xvfb)
start_weston() {
    # Weston keeps its socket in the runtime directory, which must be private.
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local socket=effectmaten-check
    # No panel: a stray click can start nothing, and the screen is the windows' alone. No key
    # repeat: a Wayland client repeats a key itself until it sees the release, so a client slowed
    # down (a sanitizer build on a busy machine) would type a key held for xdotool's few
    # milliseconds twice: one Tab too many puts every later count in the wrong field.
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n[keyboard]\nrepeat-rate=0\n%b' \
        "${1:-}" >"$work/weston.ini"
    weston --debug --config="$work/weston.ini" --backend=x11-backend.so --socket="$socket" \
        --width=1024 --height=768 >"$work/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "FAIL: weston did not start"; cat "$work/weston.log"; exit 1; }
    export WAYLAND_DISPLAY=$socket
}

# The client area is the opaque part, inside the title bar that Qt draws itself.
windows() {
    weston-debug scene-graph 2>/dev/null | awk '
        function numbers(line) { gsub(/->/, " ", line); gsub(/[^0-9-]+/, " ", line); sub(/^ /, "", line); return line }
        /top-level window .* of effectmaten/ {
            if (title != "") print title "|" frame "|" client
            title = $0; sub(/.*top-level window \047/, "", title); sub(/\047 of effectmaten.*/, "", title)
            frame = ""; client = ""; next
        }
        title != "" && /position:/ && frame == "" { frame = numbers($0) }
        title != "" && /opaque: \(/ && client == "" { c = numbers($0); split(c, xy, " "); client = xy[1] " " xy[2] }
        /^\t*View / && !/top-level window/ && title != "" { print title "|" frame "|" client; title = "" }
        END { if (title != "") print title "|" frame "|" client }'
}
window_named() { windows | grep "^$1|" | head -n1; }
top_window() { windows | head -n1 | cut -d'|' -f1; }

# Weston follows the pointer only once it has entered weston's window, which the X server tells
# it when the pointer comes in from outside; so the pointer always comes in from outside.
pointer_to() {  # pointer_to X Y
    xdotool mousemove 1200 1000
    sleep 0.1
    xdotool mousemove "$1" "$2"
}
click_at() {  # click_at X Y [BUTTON]
    pointer_to "$1" "$2"
    sleep 0.2
    xdotool click "${3:-1}"
}
