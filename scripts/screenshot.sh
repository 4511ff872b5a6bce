#!/usr/bin/env bash
# Takes docs/screenshot.png: the program on Xvfb with openbox, with the table 10 90 / 20 80
# typed in, cropped to the window and its frame.
# Usage: scripts/screenshot.sh [path/to/effectmaten]   (built into build/screenshot if omitted)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"
program="${1:-}"
if [ -z "$program" ]; then
    build="$root/build/screenshot"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DEFFECTMATEN_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" --target effectmaten -j "$(nproc)" >/dev/null
    program="$build/app/effectmaten"
fi
output="$root/docs/screenshot.png"

work=$(mktemp -d)
pids=()
cleanup() {  # in reverse order of starting, the X server last
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$program" 2>/dev/null &
pids+=($!)
window=$(timeout 20 xdotool search --sync --name '^Berekening effectmaten bij' | head -n1)
sleep 1
xdotool windowactivate --sync "$window" 2>/dev/null || true
for count in 10 90 20 80; do
    xdotool type --delay 60 "$count"
    [ "$count" = 80 ] || xdotool key Tab
done
xdotool key Tab End  # back to the first field, cursor after its text, nothing selected
sleep 0.5

# The client's place plus the frame that openbox draws around it.
read -r x y w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
         /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed -n 's/.*= //p' | tr -d ',')
import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$output"
echo "wrote $output"
