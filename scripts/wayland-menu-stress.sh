#!/usr/bin/env bash
# Copies a result through its context menu again and again in one Wayland session of the program
# (weston on Xvfb, as the Wayland check runs it), with every core kept busy: right-click, Down,
# Return, the steps after which Qt 6.4's Wayland plugin crashed while each menu window was
# destroyed after use. Prints the rounds done, and on a crash the backtrace of every thread, with
# the core file and the protocol log kept in build/wayland-menu-stress.
# Usage: scripts/wayland-menu-stress.sh path/to/effectmaten [ROUNDS]   (ROUNDS 200 unless given)
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program=$(realpath "$1")
rounds=${2:-200}
evidence="$root/build/wayland-menu-stress"
source "$root/scripts/lib/x_server.sh"
begin_session
trap end_session EXIT
source "$root/tests/qt/app/crash_evidence.sh"
source "$root/tests/qt/app/weston_session.sh"

start_x_server --logs "$work" || exit 1
export LC_ALL=C
start_weston
start_keeping_crashes "$work/out.log" "$work/protocol.log" \
    env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program"
for _ in $(seq $(nproc)); do
    timeout 1800 bash -c 'while :; do :; done' &
    pids+=($!)
done

main_title="Berekening effectmaten bij dichotome uitkomsten"
for _ in $(seq 100); do [ -n "$(window_named "$main_title")" ] && break; sleep 0.2; done
read -r x0 y0 <<<"$(window_named "$main_title" | cut -d'|' -f3)"
[ -n "${x0:-}" ] || { echo "no main window"; exit 1; }
sleep 1
for count in 10 90 20; do
    xdotool type --delay 50 "$count"
    xdotool key Tab
done
xdotool type --delay 50 80

done_rounds=0
for _ in $(seq "$rounds"); do
    kill -0 "$app" 2>/dev/null || break
    click_at $((x0 + 390)) $((y0 + 150)) 3  # the RR result
    sleep 0.3
    xdotool key Down Return  # the menu's first entry copies
    sleep 0.3
    done_rounds=$((done_rounds + 1))
done
sleep 1
if kill -0 "$app" 2>/dev/null; then
    echo "$done_rounds rounds, no crash"
    exit 0
fi
wait "$app"
echo "the program ended with status $? after $done_rounds rounds"
keep_crash_evidence "$evidence" "$program" "$work/protocol.log" "$work/out.log" "$work/weston.log"
exit 1
