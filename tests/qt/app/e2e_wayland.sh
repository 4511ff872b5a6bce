#!/bin/bash
# End-to-end check of the real program as a native Wayland client: weston runs on an X server of
# its own (Xvfb) with its X11 back end, the program talks Wayland to it, xdotool types and clicks
# into weston's window, and weston's scene graph tells where the windows are and which is on top.
# Checks: typing counts, the input message staying above the main window after a click on the
# main window, the main window's close refused while the message is up, and a clean close.
# A failed check prints the backtrace of a crash and keeps the core file, the protocol log and
# weston's log in EFFECTMATEN_EVIDENCE_DIR (e2e_wayland-failure in the current folder if unset).
# Usage: e2e_wayland.sh path/to/effectmaten
set -u
program=$(realpath "$1")
evidence=${EFFECTMATEN_EVIDENCE_DIR:-$PWD/e2e_wayland-failure}
here=${BASH_SOURCE[0]%/*}
source "$here/../../../scripts/lib/require_tools.sh"
require_tools Xvfb weston weston-debug xdotool import compare gdb
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    missing "Qt's Wayland plugin (qt6-wayland) is not installed"

source "$here/../../../scripts/lib/x_server.sh"
source "$here/checks.sh"
begin_session
source "$here/crash_evidence.sh"
trap 'status=$?
    [ "$status" -eq 0 ] || keep_crash_evidence "$evidence" "$program" \
        "$work/protocol.log" "$work/out.log" "$work/weston.log"
    end_session' EXIT

start_x_server --logs "$work" || exit 1
export LC_ALL=C.UTF-8  # the checks read messages and texts in one known locale, in UTF-8
source "$here/weston_session.sh"
start_weston

# The protocol log shows what the program tells the compositor.
start_keeping_crashes "$work/out.log" "$work/protocol.log" \
    env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program"

main_title="Berekening effectmaten bij dichotome uitkomsten"
for _ in $(seq 100); do [ -n "$(window_named "$main_title")" ] && break; sleep 0.2; done
[ -n "$(window_named "$main_title")" ] || { echo "FAIL: no main window"; tail -n 20 "$work/protocol.log"; exit 1; }
echo "ok   main window on weston (app id effectmaten)"
sleep 1
# The main window's frame (left top right bottom) and client area's corner (x0 y0), as weston
# has placed it.
locate_main() {
    local main
    main=$(window_named "$main_title")
    read -r left top right bottom <<<"$(cut -d'|' -f2 <<<"$main")"
    read -r x0 y0 <<<"$(cut -d'|' -f3 <<<"$main")"
    [ -n "$x0" ] || { echo "FAIL: main window not found in the scene graph: '$main'"; exit 1; }
}
locate_main

results_region() { import -window root -crop "330x140+$((x0 + 250))+$((y0 + 140))" +repage "$1" 2>/dev/null; }
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
results_region "$work/before.png"
for count in 10 90 20; do
    xdotool type --delay 50 "$count"
    xdotool key Tab
done
xdotool type --delay 50 80
sleep 0.5
results_region "$work/after.png"
changed=$(differing_pixels "$work/before.png" "$work/after.png")
if [ "$changed" -gt 0 ] 2>/dev/null; then echo "ok   results drawn after typing ($changed pixels)"
else echo "FAIL results unchanged after typing ($changed)"; failures=$((failures + 1)); fi

# The input message: copy a result with its context menu, paste it over RefAfEdit. On a busy
# machine a step can come before the program is ready for it, so the whole is tried again.
for _ in 1 2 3; do
    locate_main
    click_at $((x0 + 390)) $((y0 + 150)) 3
    sleep 0.5
    xdotool key Down Return  # the menu's first entry copies
    sleep 1
    click_at $((x0 + 468)) $((y0 + 74))
    sleep 0.5
    xdotool key End shift+Home shift+Insert
    for _ in $(seq 50); do [ -n "$(window_named Fout)" ] && break 2; sleep 0.1; done
done
message=$(window_named Fout)
check "message for a pasted result" "$([ -n "$message" ] && echo shown)" "shown"
# The log names an object by its interface and id, as xdg_toplevel@30 or (libwayland 1.23 on)
# xdg_toplevel#30; a message left without a parent logs set_parent(nil).
check "message made a child of the main window (set_parent)" \
    "$(grep -cE 'set_parent\(xdg_toplevel[@#][0-9]+\)' "$work/protocol.log")" "1"
check "message above the main window" "$(top_window)" "Fout"

# A click on the main window, away from the message, leaves the message on top.
read -r mleft mtop mright mbottom <<<"$(cut -d'|' -f2 <<<"$message")"
click_x=$((x0 + 640)) click_y=$((y0 + 280))
if [ "$click_x" -ge "$mleft" ] && [ "$click_x" -le "$mright" ] &&
    [ "$click_y" -ge "$mtop" ] && [ "$click_y" -le "$mbottom" ]; then
    click_x=$((x0 + 20)) click_y=$((y0 + 20))
fi
click_at "$click_x" "$click_y"
sleep 0.5
check "message still above the main window after a click on it" "$(top_window)" "Fout"
# Keys go to the message, not the window.
xdotool type 7
sleep 0.3

# The main window's own close button (Qt draws the title bar) does nothing while the message is up.
locate_main
click_at $((right - 18)) $((top + 15))
sleep 0.5
check "main window kept while the message is up" "$([ -n "$(window_named "$main_title")" ] && echo kept)" "kept"
check "program still running" "$(kill -0 "$app" 2>/dev/null && echo yes)" "yes"
check "message still up" "$([ -n "$(window_named Fout)" ] && echo up)" "up"

xdotool key Return
for _ in $(seq 30); do [ -z "$(window_named Fout)" ] && break; sleep 0.1; done
check "message closed with Enter" "$(window_named Fout)" ""

# Now the close button ends the program with status 0.
for _ in 1 2 3; do
    [ -n "$(window_named "$main_title")" ] || break  # closed, the program is ending
    locate_main
    click_at $((right - 18)) $((top + 15))
    for _ in $(seq 30); do kill -0 "$app" 2>/dev/null || break 2; sleep 0.1; done
done
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
    check "program ended by closing its window" "running" "ended"
else
    wait "$app"
    check "exit status after closing" "$?" "0"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all Wayland end-to-end checks passed"
