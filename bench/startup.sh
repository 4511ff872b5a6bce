#!/usr/bin/env bash
# Start-up time and resident memory of effectmaten against the same window's 31 controls in plain
# Qt (bench/floor_windows.cpp), both on the same Xvfb server, runs alternating between the two:
# medians, their ratios and a verdict per goal. The ratios show what the program adds to what Qt
# costs for such a window. FLOOR=minimal measures against a Qt window of one label instead.
#
#   bench/startup.sh                    # build dir: build-winbench, 21 runs of each
#   BUILD_DIR=/tmp/b RUNS=31 bench/startup.sh
#   PROGRAM=/other/build/qt/app/effectmaten bench/startup.sh   # another build against the same yardstick
#   FLOOR=minimal bench/startup.sh      # against one label
#
# Start-up time runs from just before the program is started to the X server's MapNotify of its
# first top-level window, taken from an event listener (xev on the root window, no window
# manager), so no polling interval adds to it. Resident memory is VmRSS from /proc once the
# window has been up for SETTLE seconds (0.5 by default), when the first paint is done; its part
# RssShmem is mostly the window's pixel buffer shared with the X server, which grows with the
# window's area, and is shown apart.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-winbench}
runs=${RUNS:-21}
warmup=${WARMUP:-2}
settle=${SETTLE:-0.5}

# Debian packages this script needs, installed when missing (xev comes with x11-utils).
source "$root/scripts/lib/packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" xvfb x11-utils coreutils

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DEFFECTMATEN_BUILD_BENCH=ON -DEFFECTMATEN_BUILD_TESTS=OFF
fi
cmake --build "$build" -j2 --target effectmaten effectmaten_minimal_qt_window effectmaten_floor_window
program=(${PROGRAM:-$build/qt/app/effectmaten})
if [ "${FLOOR:-same-widgets}" = minimal ]; then
    floor=("$build/bench/effectmaten_minimal_qt_window")
    floor_name="one label"
else
    floor=("$build/bench/effectmaten_floor_window" same-widgets)
    floor_name="the same widgets"
fi

source "$root/scripts/lib/x_server.sh"
begin_session --runtime-dir
trap end_session EXIT
start_x_server --logs "$work"

# Structure events of the root window's children: one MapNotify per program, when its window
# is mapped. Line-buffered, so each event arrives as it happens.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
pids+=($!)
exec {events}<"$work/events"
sleep 1  # xev selects its events before the first program starts

# One start of the command given: microseconds to the window being mapped, then VmRSS and
# RssShmem in KiB once it is up.
measure() {
    local start mapped line pid rss
    start=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null 2>>"$work/stderr.log" &
    pid=$!
    while :; do
        if ! read -r -t 30 line <&"$events"; then
            echo "no window from $* within 30 s" >&2
            exit 1
        fi
        [[ $line == MapNotify* ]] && break
    done
    mapped=${EPOCHREALTIME/[.,]/}
    sleep "$settle"
    rss=$(awk '/^VmRSS:/ { r = $2 } /^RssShmem:/ { s = $2 } END { print r, s }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    measured="$((mapped - start)) $rss"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "== $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before"
echo "== $warmup warm-up starts of each, not counted"
for _ in $(seq "$warmup"); do measure "${program[@]}"; measure "${floor[@]}"; done

echo "== $runs starts of each, alternating: effectmaten, then $floor_name"
echo "   effectmaten ms    KiB  (shm)     floor ms    KiB  (shm)"
: >"$work/runs"
for _ in $(seq "$runs"); do
    measure "${program[@]}"
    program_run=$measured
    measure "${floor[@]}"
    echo "$program_run $measured" | tee -a "$work/runs" |
        awk '{ printf "   %14.1f %6d %6d %12.1f %6d %6d\n", $1 / 1000, $2, $3, $4 / 1000, $5, $6 }'
done
echo "== load average $(cut -d' ' -f1-3 /proc/loadavg) after"

column() { awk -v c="$1" '{ print $c }' "$work/runs" | median; }
awk -v pt="$(column 1)" -v pm="$(column 2)" -v ps="$(column 3)" \
    -v mt="$(column 4)" -v mm="$(column 5)" -v ms="$(column 6)" -v runs="$runs" \
    -v floor="$floor_name" '
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN {
    printf "\n== Summary (medians of %d starts each)\n", runs
    printf "floor: %s\n", floor
    printf "start to mapped window: effectmaten %.1f ms, floor %.1f ms\n", pt / 1000, mt / 1000
    printf "resident memory:        effectmaten %d KiB, floor %d KiB\n", pm, mm
    printf "  of which RssShmem:    effectmaten %d KiB, floor %d KiB\n", ps, ms
    printf "\nGoal: start-up at most 1.15 x the floor: %.3f x, %s\n", pt / mt, verdict(pt / mt <= 1.15)
    printf "Goal: memory at most 1.10 x the floor:   %.3f x, %s\n", pm / mm, verdict(pm / mm <= 1.10)
    printf "      (without RssShmem: %.3f x)\n", (pm - ps) / (mm - ms)
}'
if [ -s "$work/stderr.log" ]; then
    echo "== standard error of the programs (first lines)"
    sort "$work/stderr.log" | uniq -c | sort -rn | head -n 5
fi
