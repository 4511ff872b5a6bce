#!/usr/bin/env bash
# Measures, in one run of one binary, the main window's cost per keystroke (a count field's
# change to all ten result labels updated, offscreen, painting excluded) and CalcResults alone
# on the same tables: medians over interleaved repetitions and the verdict on the goal
# keystroke <= 2 x CalcResults + 10 us.
#
#   bench/keystroke.sh                       # build dir: build-winbench, 15 repetitions
#   BUILD_DIR=/tmp/b REPETITIONS=25 bench/keystroke.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-winbench}
repetitions=${REPETITIONS:-15}

# Debian packages this script needs, installed when missing.
source "$root/scripts/lib/packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DEFFECTMATEN_BUILD_BENCH=ON -DEFFECTMATEN_BUILD_TESTS=OFF
fi
cmake --build "$build" -j2 --target effectmaten_keystroke_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before"
# Repetitions of the three benchmarks interleaved in random order, so that a change in the
# machine's load falls on all of them alike.
QT_QPA_PLATFORM=offscreen "$build/bench/effectmaten_keystroke_bench" \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/out.csv" --benchmark_out_format=csv 2>/dev/null |
    grep -E '_(median|cv) '
echo "== load average $(cut -d' ' -f1-3 /proc/loadavg) after"

# CPU time of the median aggregate, in nanoseconds.
median_ns() { awk -F, -v n="\"$1_median\"" '$1 == n { print $4 }' "$work/out.csv"; }
awk -v k="$(median_ns BM_Keystroke)" -v f="$(median_ns BM_CountFieldTextOnly)" \
    -v c="$(median_ns BM_CalcResults)" -v reps="$repetitions" '
BEGIN {
    goal = 2 * c + 10000
    printf "\n== Summary (medians of %d repetitions, CPU time)\n", reps
    printf "keystroke to ten labels   %9.0f ns\n", k
    printf "  the count field alone   %9.0f ns\n", f
    printf "CalcResults alone         %9.0f ns\n", c
    printf "\nGoal: keystroke <= 2 x CalcResults + 10 us = %.0f ns: %.0f ns (%.1f x the goal), %s\n",
        goal, k, k / goal, k <= goal ? "met" : "MISSED"
}'
