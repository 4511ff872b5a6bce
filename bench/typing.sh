#!/usr/bin/env bash
# Typing latency as a person feels it: from a key press to the last drawing it causes on screen,
# for effectmaten beside a bare Qt line edit (the floor), the same 31 controls in plain Qt, and
# desktop calculators from Debian that evaluate as you type. All run on one Xvfb server without a
# window manager; the probe (typing_probe.c) types in each window in turn, BLOCKS rounds of KEYS
# keystrokes, a digit and Backspace alternately, and prints per program the median, the 90th
# percentile and the median's ratio to the bare line edit's.
#
#   bench/typing.sh                        # build dir: build/release, 8 rounds of 20 keystrokes
#   BLOCKS=12 KEYS=20 BUILD_DIR=/tmp/b bench/typing.sh
#   PEERS=0 bench/typing.sh                # Qt windows only
#   PROGRAM=/other/build/qt/app/effectmaten bench/typing.sh
#   COMPARE=/other/build/qt/app/effectmaten bench/typing.sh   # another build beside this one
#
# effectmaten and the same-widgets window get 10 90 20 80 in their four count fields; the keys
# go to the fourth, so every keystroke changes all ten results. The line edit holds "80"; the
# calculators hold an expression that ends in 80 and show its value as it is typed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
blocks=${BLOCKS:-8}
keys=${KEYS:-20}
peers=${PEERS:-1}

# Debian packages this script needs, installed when missing.
source "$root/scripts/lib/packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
[ "$peers" = 1 ] && ensure_packages "${BENCH_PEER_PACKAGES[@]}"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DEFFECTMATEN_BUILD_BENCH=ON -DEFFECTMATEN_BUILD_TESTS=OFF
else
    # The probe's target exists only once the XTEST and DAMAGE headers were found; they may
    # have been installed just now.
    cmake "$build" >/dev/null
fi
cmake --build "$build" -j2 --target effectmaten effectmaten_floor_window effectmaten_typing_probe
program=${PROGRAM:-$build/qt/app/effectmaten}
floor=$build/bench/effectmaten_floor_window
probe=$build/bench/effectmaten_typing_probe

source "$root/scripts/lib/x_server.sh"
begin_session --runtime-dir
trap end_session EXIT
start_x_server --logs "$work"
# The calculators keep their settings in a home of their own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"

# Starts a program and sets w to its first visible window with `name` in its title.
start() {
    local name=$1
    shift
    "$@" >/dev/null 2>>"$work/stderr.log" &
    pids+=($!)
    w=$(xdotool search --sync --onlyvisible --pid "$!" --name "$name" | head -n 1)
}

# Gives `window` the focus and types the rest of the arguments, words as text, Tab as a key.
fill() {
    local window=$1
    shift
    xdotool windowraise "$window" windowfocus --sync "$window"
    sleep 0.3
    for word in "$@"; do
        if [ "$word" = Tab ]; then xdotool key Tab; else xdotool type --delay 20 "$word"; fi
        sleep 0.1
    done
    sleep 0.5
}

# The calculators first: one of them takes its menu's click only while no other window holds
# the input focus.
peer_targets=()
if [ "$peers" = 1 ]; then
    expression="10/(10+90)-20/(20+80)+80"
    start "Qalculate" qalculate-gtk
    sleep 3  # its menus take no clicks for the first seconds
    # Calculating as you type is off by default: Mode, "Calculate As You Type". The toolkit takes
    # a click only once the pointer has rested, and not always the first; the value showing at the
    # right below the expression, clear of the menu, tells that it took.
    for attempt in 1 2 3 4 5; do
        xdotool mousemove --window "$w" 105 12
        sleep 0.3
        xdotool click 1
        sleep 1
        xdotool mousemove --window "$w" 170 417
        sleep 0.3
        xdotool click 1
        sleep 1
        fill "$w" "$expression"
        darkest=$(import -window "$w" -crop 360x70+410+125 -format '%[fx:minima.intensity]' info:)
        awk -v d="$darkest" 'BEGIN { exit !(d < 0.5) }' && { echo "== the GTK calculator calculates as you type (attempt $attempt)"; break; }
        [ "$attempt" = 5 ] && { echo "the GTK calculator does not calculate as you type" >&2; exit 1; }
        xdotool key ctrl+a BackSpace
    done
    gtk_calculator=$w
    start "SpeedCrunch" speedcrunch
    fill "$w" "$expression"
    peer_targets=("qt-calculator=$w" "gtk-calculator=$gtk_calculator")
fi

targets=()
start "Line edit" "$floor" line-edit
fill "$w" 80
targets+=("line-edit=$w")
start "effectmaten" "$floor" same-widgets
fill "$w" 10 Tab 90 Tab 20 Tab 80
targets+=("same-widgets=$w")
start "effectmaten" "$program"
fill "$w" 10 Tab 90 Tab 20 Tab 80
targets+=("effectmaten=$w")
if [ -n "${COMPARE:-}" ]; then
    start "effectmaten" "$COMPARE"
    fill "$w" 10 Tab 90 Tab 20 Tab 80
    targets+=("compared=$w")
fi
targets+=("${peer_targets[@]}")

# The pointer out of every window, so that nothing is hovered.
xdotool mousemove 1279 1023
echo "== $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before"
echo "== $blocks rounds of $keys keystrokes in each window, the windows taking turns"
"$probe" -b "$blocks" -n "$keys" "${targets[@]}"
echo "== load average $(cut -d' ' -f1-3 /proc/loadavg) after"
if [ -n "${SCREENSHOT:-}" ]; then
    import -window root "$SCREENSHOT"
fi
