#!/usr/bin/env bash
# Takes the screenshots in docs/: the program on Xvfb with openbox, with the table 10 90 / 20 80
# typed in, at 96, 120 and 144 pixels per inch (screenshot-<ppi>.png), and the input message that
# a pasted letter brings up, at each density (screenshot-error-<ppi>.png); each is cropped to the
# window and its frame. docs/screenshot.png is the window at 96.
#
# The density is Qt's font DPI with Qt's own scaling off, so the window scales its layout with its
# font and the message dialog rescales itself. SCREENSHOT_SCALING=qt lets Qt scale everything
# instead (QT_SCALE_FACTOR), as it does on a desktop that sets Xft.dpi; SCREENSHOT_DIR writes the
# pictures elsewhere, for comparing the two.
# Usage: scripts/screenshot.sh [path/to/effectmaten]   (built into build/screenshot if omitted)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/x_server.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}" xclip
program="${1:-}"
if [ -z "$program" ]; then
    build="$root/build/screenshot"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DEFFECTMATEN_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" --target effectmaten -j "$(nproc)" >/dev/null
    program="$build/qt/app/effectmaten"
fi
output="${SCREENSHOT_DIR:-$root/docs}"
scaling="${SCREENSHOT_SCALING:-font}"
case "$scaling" in
    font | qt) ;;
    *) echo "SCREENSHOT_SCALING must be font or qt, not '$scaling'" >&2; exit 2 ;;
esac
mkdir -p "$output"

pids=()  # the programs on the X server of the density being shot
trap 'stop_processes; stop_x_server' EXIT

# The window with the frame that openbox draws around it, as a compressed PNG without metadata.
shoot() {  # shoot WINDOW FILE
    local x y w h left right top bottom
    read -r x y w h < <(xwininfo -id "$1" |
        awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.*= //p' | tr -d ',')
    import -window root \
        -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" +repage \
        -strip -define png:compression-level=9 "$2"
    echo "wrote $2 (client area ${w}x${h})"
}

# A window that has just opened is not always active yet; a shot shows it active.
wait_until_active() {  # wait_until_active WINDOW
    for _ in $(seq 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        xdotool windowactivate "$1" 2>/dev/null || true
        sleep 0.1
    done
    echo "window $1 did not become active" >&2
    return 1
}

shoot_at() {  # shoot_at PIXELS_PER_INCH
    local ppi=$1 density
    if [ "$scaling" = font ]; then
        density=(QT_ENABLE_HIGHDPI_SCALING=0 "QT_FONT_DPI=$ppi")
    else
        density=("QT_SCALE_FACTOR=$(awk -v p="$ppi" 'BEGIN {print p / 96}')")
    fi

    start_x_server --screen 1600x1000 --window-manager openbox

    env "${density[@]}" "$program" 2>/dev/null &
    pids+=($!)
    local window
    window=$(timeout 20 xdotool search --sync --name '^Berekening effectmaten bij' | head -n1)
    sleep 1
    wait_until_active "$window"
    for count in 10 90 20 80; do
        xdotool type --delay 60 "$count"
        [ "$count" = 80 ] || xdotool key Tab
    done
    xdotool key Tab End  # back to the first field, cursor after its text, nothing selected
    wait_until_active "$window"
    sleep 0.5
    shoot "$window" "$output/screenshot-$ppi.png"

    # A letter pasted after the first count brings up the input message.
    printf x | xclip -quiet -selection clipboard 2>/dev/null &
    pids+=($!)
    sleep 0.3
    xdotool key shift+Insert
    local dialog
    dialog=$(timeout 10 xdotool search --sync --name '^Fout$' | head -n1)
    wait_until_active "$dialog"
    sleep 1  # framed and drawn
    shoot "$dialog" "$output/screenshot-error-$ppi.png"
    xdotool key Return
    stop_processes
    stop_x_server
}

unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING
export LC_ALL=C
for ppi in 96 120 144; do shoot_at "$ppi"; done
cp "$output/screenshot-96.png" "$output/screenshot.png"
echo "wrote $output/screenshot.png"
