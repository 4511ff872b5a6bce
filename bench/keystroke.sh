#!/usr/bin/env bash
# Measures, in one run of one binary, the main window's cost per keystroke (a count field's
# change to all ten result labels updated, offscreen, painting excluded) and CalcResults alone
# on the same tables: medians over interleaved repetitions and the verdict on the goal
# keystroke <= 2 x CalcResults + 10 us. Measured is the change handler with Calc, the field
# already holding its new text; the window is painted after every keystroke, outside the measured
# time, as in use. Beside it: the same unpainted, and the whole keystroke with the field's setText.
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
# Repetitions of the benchmarks interleaved in random order, so that a change in the machine's
# load falls on all of them alike. Each repetition types the whole session once.
QT_QPA_PLATFORM=offscreen "$build/bench/effectmaten_keystroke_bench" \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/out.csv" --benchmark_out_format=csv >/dev/null 2>&1
echo "== load average $(cut -d' ' -f1-3 /proc/loadavg) after"

# The median over the repetitions of each repetition's median iteration, in nanoseconds, of the
# benchmark whose name starts with $1.
median_ns() {
    awk -F, -v name="\"$1" '
        /^name,/ { for (i = 1; i <= NF; i++) if ($i == "\"median_ns\"") column = i }
        index($1, name) == 1 && $1 ~ /_median"$/ { print $column }' "$work/out.csv"
}
awk -v painted="$(median_ns BM_ChangeToLabels/keys_between_paints:1/)" \
    -v unpainted="$(median_ns BM_ChangeToLabels/keys_between_paints:256/)" \
    -v whole="$(median_ns BM_Keystroke/)" -v calc="$(median_ns BM_CalcResults/)" \
    -v reps="$repetitions" '
BEGIN {
    goal = 2 * calc + 10000
    printf "\n== Summary (medians over %d repetitions of the median iteration, wall clock)\n", reps
    printf "change to ten labels, painted between keys   %9.0f ns\n", painted
    printf "change to ten labels, unpainted              %9.0f ns\n", unpainted
    printf "whole keystroke, with the field setText     %9.0f ns\n", whole
    printf "CalcResults alone                            %9.0f ns\n", calc
    printf "\nGoal: change to labels <= 2 x CalcResults + 10 us = %.0f ns: %.0f ns (%.1f x the goal), %s\n",
        goal, painted, painted / goal, painted <= goal ? "met" : "MISSED"
}'
