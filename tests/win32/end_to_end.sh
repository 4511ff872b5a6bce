#!/usr/bin/env bash
# The real effectmaten.exe under wine, driven as a user drives it: on an X server with a
# window manager, keys typed with xdotool, titles read with xprop, the window's texts read
# through its controls by a helper and compared with the Linux batch tool's texts.
# Usage: end_to_end.sh PREFIX effectmaten.exe read_main_window.exe LINUX_BATCH_TOOL
# Exit status 77 (skip) when a tool is missing, unless CI is set: then 1.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib/require_tools.sh"
source "$root/scripts/lib/x_server.sh"
source "$root/scripts/lib/wine_prefix.sh"
prefix=$1
program=$2
reader=$3
linux_batch=$4
loader=${EFFECTMATEN_WINE_LOADER:-/usr/lib/wine/wine64}

require_tools Xvfb openbox xdotool xprop xclip "$loader"

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

prepare_wine_prefix "$prefix" || exit 1
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    stop_wine_x_server
}
trap cleanup EXIT
start_wine_x_server || exit 1

"$loader" "$program" &
program_pid=$!

wait_for_window() {  # title pattern; prints the X window
    local found
    for _ in $(seq 150); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}
shown() { "$loader" "$reader" | head -n1; }
totals() { "$loader" "$reader" | sed -n 2p; }

main=$(wait_for_window '^Berekening effectmaten bij dichotome uitkomsten$') || {
    fail "the main window did not appear"
    exit 1
}
# The taskbar shows the application window's title; the main window itself has no button.
application=$(xdotool search --name '^Berekening effectmaten$' | head -n1)
[ -n "$application" ] || fail "no window carries the application title"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the main window has a taskbar button of its own"
xprop -id "$application" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
    fail "the application window has no taskbar button"
sleep 0.5

# The window starts with "0" selected in the first field: typing replaces it; Tab goes on and
# selects the next field's text, and wraps from the last field to the first.
type_table() {
    local count
    for count in "$@"; do
        xdotool type --delay 20 "$count"
        xdotool key Tab
    done
    sleep 0.3
}
for table in "10 90 20 80" "0 0 0 0" "5 0 5 0" "15 85 15 85" "1 999999 999999 1" "30 70 10 90"; do
    # shellcheck disable=SC2086
    type_table $table
    expected=$(echo "$table" | "$linux_batch")
    actual=$(shown)
    [ "$actual" = "$expected" ] || fail "table $table: window shows '$actual', batch tool '$expected'"
done
[ "$(totals)" = "$(printf '100\t100')" ] || fail "totals of 30 70 10 90: $(totals)"

# A letter and Ctrl+V type nothing into a count field.
printf 7 | xclip -selection clipboard
xdotool type --delay 20 "3a"
xdotool key ctrl+v
sleep 0.3
[ "$(shown | cut -f1)" = "3" ] || fail "a letter or Ctrl+V changed the field: $(shown | cut -f1)"

# Pasted text is not filtered: "-5" is no count, and the error dialog says so.
printf -- -5 | xclip -selection clipboard
xdotool key ctrl+a BackSpace  # Ctrl+A types nothing; Backspace empties: the field shows "0"
xdotool key shift+Home shift+Insert
if wait_for_window '^Fout$' >/dev/null; then
    sleep 0.3
    [ "$(shown | cut -f5-)" = "$(printf '?\t?\t?\t?\t?\t?\t?\t?\t?\t?')" ] ||
        fail "results beside '-5': $(shown | cut -f5-)"
    xdotool key Return
    sleep 0.5
    xdotool search --onlyvisible --name '^Fout$' >/dev/null && fail "Enter left the dialog up"
else
    fail "pasting -5 showed no Fout dialog (field: $(shown | cut -f1))"
fi

# A right-click on a result offers "Kopiëren", which copies the whole result; the count field
# keeps the focus, so the next digit typed goes into it.
xdotool key End shift+Home
xdotool type --delay 20 30  # the table 30 70 10 90 again
printf 'leeg' | xclip -selection clipboard
# The main window's X window is its client area.
read -r x y < <(xwininfo -id "$main" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
# RRBILabel's right edge is at 582, its row at 216, in the design's pixels at 96 per inch.
xdotool mousemove $((x + 575)) $((y + 222)) click 3
sleep 0.5
xdotool key k  # the entry's accelerator
sleep 0.5
rr_interval=$(shown | cut -f12)
[ "$(xclip -selection clipboard -o)" = "$rr_interval" ] ||
    fail "the result's menu copied '$(xclip -selection clipboard -o)', not '$rr_interval'"
xdotool mousemove $((x + 575)) $((y + 222)) click 1
sleep 0.3
before=$(shown | cut -f1)
xdotool key End
xdotool type --delay 20 "4"
sleep 0.3
[ "$(shown | cut -f1)" = "${before}4" ] ||
    fail "after a click on a result, End and 4 gave '$(shown | cut -f1)' in IndexAanEdit, not '${before}4'"

# Alt+F4 closes the program with exit status 0.
xdotool key alt+F4
status=124
for _ in $(seq 100); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        break
    fi
    sleep 0.1
done
[ "$status" = 0 ] || fail "Alt+F4 ended the program with exit status $status"
kill "$program_pid" 2>/dev/null
program_pid=

# Started as a shortcut set to "Maximised" or "Minimised" starts it: the window comes maximised
# with its results filled in, or the program comes as its taskbar button alone.
launch() {  # start.exe's option; the program runs until it is closed
    "$loader" start /wait "$1" /unix "$program" &
    program_pid=$!
}
wait_until_gone() {  # and ends it if it is not
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || return 0; sleep 0.1; done
    kill "$program_pid" 2>/dev/null
    "$(dirname "$loader")/wineserver" -k 2>/dev/null
    return 1
}
launch /max
main=$(wait_for_window '^Berekening effectmaten bij dichotome uitkomsten$') ||
    fail "start /max: no main window"
sleep 0.5
state=$(xprop -id "$main" _NET_WM_STATE 2>/dev/null)
[[ "$state" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$state" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] ||
    fail "start /max: the main window is not maximised ($state)"
[ "$(shown | cut -f5-)" = "$(printf '?\t?\t?\t?\t?\t?\t?\t?\t?\t?')" ] ||
    fail "start /max: results '$(shown | cut -f5-)'"
xdotool key alt+F4
wait_until_gone || fail "start /max: the program did not close"

launch /min
application=
for _ in $(seq 150); do
    application=$(xdotool search --name '^Berekening effectmaten$' | head -n1)
    [ -n "$application" ] && xprop -id "$application" WM_STATE 2>/dev/null | grep -q Iconic && break
    sleep 0.1
done
xprop -id "$application" WM_STATE 2>/dev/null | grep -q Iconic ||
    fail "start /min: the program is not minimised to its taskbar button"
xdotool search --onlyvisible --name '^Berekening effectmaten bij dichotome uitkomsten$' >/dev/null &&
    fail "start /min: the main window is shown"
"$loader" "$reader" >/dev/null || fail "start /min: no main window was built"
xdotool windowactivate "$application" 2>/dev/null
main=$(wait_for_window '^Berekening effectmaten bij dichotome uitkomsten$') ||
    fail "start /min: restoring the program showed no main window"
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key alt+F4
wait_until_gone || fail "start /min: the program did not close"
program_pid=

[ "$failures" = 0 ] && echo "end to end: every check passed"
exit $((failures > 0))
