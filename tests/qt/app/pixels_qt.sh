#!/bin/bash
# The pixel check of the Qt program (tests/pixels/same_pixels.sh): the same table reached in
# different ways must give the same pixels in the results area, on X11 (Xvfb with openbox) or as a
# native Wayland client of weston running on Xvfb. A failed check keeps its pictures, with the
# differing pixels marked, in EFFECTMATEN_EVIDENCE_DIR (pixels-PLATFORM-failure here if unset).
# Usage: pixels_qt.sh path/to/effectmaten x11|wayland
set -u
program=$(realpath "$1")
platform=$2
evidence=${EFFECTMATEN_EVIDENCE_DIR:-$PWD/pixels-$platform-failure}
here=${BASH_SOURCE[0]%/*}
source "$here/../../../scripts/lib/require_tools.sh"
require_tools Xvfb xdotool xwininfo import compare
case "$platform" in
    x11) require_tools openbox xprop; window_manager=openbox ;;
    wayland)
        require_tools weston weston-debug
        window_manager=none
        compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
            missing "Qt's Wayland plugin (qt6-wayland) is not installed"
        ;;
    *) echo "usage: $0 path/to/effectmaten x11|wayland" >&2; exit 2 ;;
esac
source "$here/../../../scripts/lib/x_server.sh"
source "$here/../../pixels/same_pixels.sh"

begin_session
trap end_session EXIT
start_x_server --window-manager "$window_manager" --logs "$work" || exit 1
export LC_ALL=C.UTF-8  # results with "." whatever the machine's locale
main_title="Berekening effectmaten bij dichotome uitkomsten"
# The results area: the client area below the count fields (where the cursor blinks), with the
# header row and the six result rows, at the window's designed 96 pixels per inch.
results_top=96 results_size=688x200

if [ "$platform" = x11 ]; then
    start_fresh_window() {
        "$program" >>"$work/program.log" 2>&1 &
        app=$!
        pids+=($app)
        window=$(timeout 20 xdotool search --sync --name "^$main_title" | head -n1)
        [ -n "$window" ] || { echo "no main window"; return 1; }
        sleep 1  # openbox maps and activates it; keys sent earlier can get lost
        xdotool windowactivate --sync "$window" 2>/dev/null
    }
    results_rectangle() {
        local x y
        read -r x y < <(xwininfo -id "$window" |
            awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
        echo "$results_size+$x+$((y + results_top))"
    }
else
    source "$here/weston_session.sh"
    # Without weston's on-screen keyboard, which opens over the window when a count field has
    # the focus.
    start_weston '[input-method]\npath=\n'
    # Weston takes keys while the pointer is in its X window, and draws its cursor where the
    # pointer is: so the pointer goes to a corner of weston's screen that the window leaves free.
    park_pointer() {
        local left top right bottom corner
        read -r left top right bottom <<<"$(window_named "$main_title" | cut -d'|' -f2)"
        for corner in "3 3" "1020 3" "3 764" "1020 764"; do
            set -- $corner
            if [ "$1" -lt "$left" ] || [ "$1" -gt "$right" ] || [ "$2" -lt "$top" ] ||
                [ "$2" -gt "$bottom" ]; then
                pointer_to "$1" "$2"
                return 0
            fi
        done
        echo "no free corner of weston's screen" >&2
        return 1
    }
    start_fresh_window() {
        QT_QPA_PLATFORM=wayland "$program" >>"$work/program.log" 2>&1 &
        app=$!
        pids+=($app)
        for _ in $(seq 100); do [ -n "$(window_named "$main_title")" ] && break; sleep 0.2; done
        [ -n "$(window_named "$main_title")" ] || { echo "no main window"; return 1; }
        sleep 1
        park_pointer
        sleep 0.3
    }
    results_rectangle() {
        local x0 y0
        read -r x0 y0 <<<"$(window_named "$main_title" | cut -d'|' -f3)"
        [ -n "$x0" ] || { echo "main window not in weston's scene graph" >&2; return 1; }
        echo "$results_size+$x0+$((y0 + results_top))"
    }
fi

close_window() {
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    for _ in $(seq 50); do
        if [ "$platform" = x11 ]; then
            [ -z "$(xdotool search --name "^$main_title")" ] && return
        else
            [ -z "$(window_named "$main_title")" ] && return
        fi
        sleep 0.1
    done
}

run_pixel_check "$work/pixels" "$evidence" || exit 1
