#!/bin/bash
# End-to-end check of the real program on an X server of its own (Xvfb with openbox): titles and
# icon as the X server sees them, typing counts, the input message, two copies side by side, and
# a clean close.
# Usage: e2e_xvfb.sh path/to/effectmaten
set -u
program=$1
here=${BASH_SOURCE[0]%/*}
source "$here/../../../scripts/lib/require_tools.sh"
require_tools Xvfb xdotool xprop xwininfo xclip openbox import compare
source "$here/../../../scripts/lib/x_server.sh"
source "$here/checks.sh"

begin_session
trap end_session EXIT
start_x_server --window-manager openbox --logs "$work" || exit 1
export LC_ALL=C.UTF-8  # the checks read messages and texts in one known locale, in UTF-8

# Qt's own window options must be ignored: the program takes no arguments.
"$program" -qwindowgeometry 300x200+5+5 >"$work/out.log" 2>"$work/err.log" &
app=$!
pids+=($app)

window=$(timeout 20 xdotool search --sync --name '^Berekening effectmaten bij' | head -n1)
[ -n "$window" ] || { echo "FAIL: no main window"; cat "$work/err.log"; exit 1; }
sleep 1  # openbox maps and activates it; keys sent earlier can get lost

property() { xprop -id "$window" "$1" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
check "title bar (_NET_WM_NAME)" "$(property _NET_WM_NAME)" \
    "Berekening effectmaten bij dichotome uitkomsten"
check "application title (_NET_WM_ICON_NAME)" "$(property _NET_WM_ICON_NAME)" \
    "Berekening effectmaten"
check "WM_CLASS" "$(xprop -id "$window" WM_CLASS | sed 's/^[^=]*= //')" \
    '"effectmaten", "effectmaten"'
check "32x32 window icon" "$(xprop -id "$window" _NET_WM_ICON | grep -c 'Icon (32 x 32)')" "1"
read -r x y w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
         /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
read -r left _ top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
check "client size, arguments ignored" "${w}x${h}" "688x296"
check "frame at its designed place" "$((x - left)),$((y - top))" "230,100"

# The result column before and after typing a table: the labels must change from "?".
results_region() { import -window "${2:-$window}" -crop 330x140+250+140 +repage "$1" 2>/dev/null; }
results_region "$work/before.png"
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool type --delay 50 10
xdotool key Tab
xdotool type --delay 50 90
xdotool key Tab
xdotool type --delay 50 20
xdotool key Tab
xdotool type --delay 50 80
sleep 0.5
results_region "$work/after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
if [ "${changed%% *}" -gt 0 ] 2>/dev/null; then echo "ok   results drawn after typing ($changed pixels)"
else echo "FAIL results unchanged after typing ($changed)"; failures=$((failures + 1)); fi
check "no message for valid counts" "$(xdotool search --name '^Fout$' | wc -l)" "0"

# A letter typed and Ctrl+V are dropped; -5 pasted with Shift+Insert is refused with the Dutch
# message.
xdotool type --delay 50 x
sleep 0.3
check "no message for a typed letter" "$(xdotool search --name '^Fout$' | wc -l)" "0"
printf %s -5 | xclip -quiet -selection clipboard 2>/dev/null &
pids+=($!)
sleep 0.3
xdotool key shift+Home ctrl+v  # RefAfEdit: "80" selected; Ctrl+V is dropped
sleep 0.5
check "Ctrl+V does not paste" "$(xdotool search --name '^Fout$' | wc -l)" "0"
xdotool key shift+Insert  # pastes over the selection
message=$(timeout 10 xdotool search --sync --name '^Fout$' | head -n1)
check "message for a pasted -5" "$([ -n "$message" ] && echo shown)" "shown"
# A dialog-style window: the program gives it no icon (the window manager may draw its own).
check "no program icon on the message" \
    "$(xprop -id "$message" _NET_WM_ICON 2>/dev/null | grep -c 'Icon (32 x 32)')" "0"
sleep 0.5
xdotool key Return
sleep 0.5
check "message closed with Enter" "$(xdotool search --name '^Fout$' | wc -l)" "0"
kill -0 "$app" 2>/dev/null
check "program still running" "$?" "0"

# A second copy runs beside the first and shares nothing with it: typing into it leaves the first
# as it was, and closing it ends that copy alone.
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
# The result column only: the focused field's cursor blinks.
results_region "$work/first-before.png"
"$program" >"$work/out2.log" 2>"$work/err2.log" &
second=$!
pids+=($second)
for _ in $(seq 100); do
    second_window=$(xdotool search --name '^Berekening effectmaten bij' | grep -vx "$window" | head -n1)
    [ -n "$second_window" ] && break
    sleep 0.1
done
check "second copy's window" "$([ -n "$second_window" ] && echo shown)" "shown"
sleep 1
xdotool windowactivate --sync "$second_window" 2>/dev/null
results_region "$work/second-before.png" "$second_window"
xdotool type --delay 50 5
sleep 0.5
results_region "$work/second-after.png" "$second_window"
changed=$(differing_pixels "$work/second-before.png" "$work/second-after.png")
if [ "$changed" -gt 0 ] 2>/dev/null; then echo "ok   second copy typed into ($changed pixels)"
else echo "FAIL second copy unchanged after typing ($changed)"; failures=$((failures + 1)); fi
xdotool key alt+F4
for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
wait "$second"
check "second copy's exit status" "$?" "0"
check "first copy still running" "$(kill -0 "$app" 2>/dev/null && echo yes)" "yes"
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.5
results_region "$work/first-after.png"
check "first copy unchanged" "$(differing_pixels "$work/first-before.png" "$work/first-after.png")" "0"

# Closing the window ends the program with status 0.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key alt+F4
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
wait "$app"
check "exit status after closing" "$?" "0"
check "nothing on standard error" "$(grep -v -e XDG_RUNTIME_DIR -e '^$' "$work/err.log")" ""

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all end-to-end checks passed"
