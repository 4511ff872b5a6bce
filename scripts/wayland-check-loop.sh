#!/usr/bin/env bash
# Runs the Wayland end-to-end check (tests/qt/app/e2e_wayland.sh) again and again, every other run
# with every core kept busy by a bounded busy loop, and counts passes, failures and crashes: a race
# in the Wayland plugin showed up about once in 25 runs on a loaded machine. A failed run's
# backtrace, core file and protocol log are kept in build/wayland-check-loop/run-N
# (EFFECTMATEN_LOOP_DIR instead of build/wayland-check-loop, for two loops at once).
# Usage: scripts/wayland-check-loop.sh [RUNS [path/to/effectmaten]]
#   RUNS 100 unless given; the program is built into build/test if not given.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=${1:-100}
program=${2:-}
if [ -z "$program" ]; then
    build="$root/build/test"
    cmake -S "$root" -B "$build" -G Ninja -DEFFECTMATEN_BUILD_TESTS=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
    cmake --build "$build" --target effectmaten >/dev/null || exit 1
    program="$build/qt/app/effectmaten"
fi
program=$(realpath "$program")
kept=${EFFECTMATEN_LOOP_DIR:-$root/build/wayland-check-loop}
rm -rf "$kept"
mkdir -p "$kept"
export CI=${CI:-1}

busy=()
stop_busy() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
    wait "${busy[@]}" 2>/dev/null
    busy=()
}
trap stop_busy EXIT

passed=0 failed=0 crashed=0 loaded_runs=0 loaded_failed=0
for run in $(seq "$runs"); do
    loaded=false
    if [ $((run % 2)) -eq 0 ]; then
        loaded=true
        loaded_runs=$((loaded_runs + 1))
        # Bounded in time, should a run hang past its own limits.
        for _ in $(seq "$(nproc)"); do
            timeout 300 bash -c 'while :; do :; done' &
            busy+=($!)
        done
    fi
    folder="$kept/run-$run"
    if EFFECTMATEN_EVIDENCE_DIR="$folder" timeout 280 "$root/tests/qt/app/e2e_wayland.sh" \
        "$program" >"$kept/run-$run.log" 2>&1; then
        passed=$((passed + 1))
        rm -f "$kept/run-$run.log"
        outcome=passed
    else
        failed=$((failed + 1))
        $loaded && loaded_failed=$((loaded_failed + 1))
        outcome="FAILED (log $kept/run-$run.log)"
        if [ -f "$folder/backtrace.txt" ]; then
            crashed=$((crashed + 1))
            outcome="CRASHED (backtrace in $folder)"
        fi
    fi
    stop_busy
    echo "run $run$($loaded && echo ', cores busy'): $outcome"
done
echo "$runs runs, $loaded_runs of them with every core busy: $passed passed, $failed failed" \
    "($loaded_failed of them loaded), $crashed crashed"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
