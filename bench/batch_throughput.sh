#!/usr/bin/env bash
# Measures, in one run, the calculation core in Google Benchmark and the real
# effectmaten-batch on generated inputs of a million tables (plain counts, and
# a CSV file with a header, a quoted stratum label and the counts): throughput,
# the ratios against the performance goals, and peak memory.
#
#   bench/batch_throughput.sh            # build dir: build-bench, 5 runs
#   BUILD_DIR=/tmp/b RUNS=9 TABLES=2000000 bench/batch_throughput.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-5}
tables=${TABLES:-1000000}
small_tables=$((tables / 10))

# Debian packages this script needs, installed when missing.
source "$root/scripts/lib/packages.sh"
ensure_packages g++ cmake ninja-build libbenchmark-dev time

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DEFFECTMATEN_BUILD_BENCH=ON -DEFFECTMATEN_BUILD_GUI=OFF -DEFFECTMATEN_BUILD_TESTS=OFF
fi
cmake --build "$build" -j2 --target effectmaten_bench effectmaten_bench_input effectmaten-batch

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
maximum() { sort -g | tail -n 1; }

echo "== Generating $tables and $small_tables tables"
"$build/bench/effectmaten_bench_input" "$tables" >"$work/large.txt"
"$build/bench/effectmaten_bench_input" "$small_tables" >"$work/small.txt"
"$build/bench/effectmaten_bench_input" "$tables" --csv >"$work/large.csv"
csv_columns=(--columns IndexAan,IndexAf,RefAan,RefAf)

# One run of the tool: wall seconds, CPU seconds (user + system), peak
# resident KiB. GNU time puts a line about a non-zero exit first.
# Arguments: the input file, then options for the tool.
run_batch() {
    local input=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" \
        "$build/batch/effectmaten-batch" "$@" <"$input" >/dev/null 2>/dev/null || true
    tail -n 1 "$work/time" | awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }'
}

# The machine may be shared, so each run measures the benchmarks and the tool
# back to back and the ratios are taken within a run; medians over the runs.
# Google Benchmark counts items per second of CPU time, so the tool's
# tables per second are taken on its CPU time too (wall time is shown beside).
echo "== $runs runs of: Google Benchmark, then effectmaten-batch on $tables tables, plain and CSV"
echo "   arithmetic/s  CalcResults/s  batch wall s  batch CPU s  batch peak KiB  CSV wall s  CSV CPU s  CSV peak KiB"
: >"$work/runs"
for run in $(seq "$runs"); do
    "$build/bench/effectmaten_bench" --benchmark_filter='BM_ArithmeticSteps|BM_CalcResults$' \
        --benchmark_out="$work/bench$run.csv" --benchmark_out_format=csv >/dev/null 2>&1
    arithmetic=$(awk -F, '$1 == "\"BM_ArithmeticSteps\"" { print $7 }' "$work/bench$run.csv")
    calc=$(awk -F, '$1 == "\"BM_CalcResults\"" { print $7 }' "$work/bench$run.csv")
    echo "$arithmetic $calc $(run_batch "$work/large.txt") $(run_batch "$work/large.csv" "${csv_columns[@]}")" |
        tee -a "$work/runs"
done
: >"$work/small.runs"
for _ in $(seq "$runs"); do run_batch "$work/small.txt" >>"$work/small.runs"; done

echo "== effectmaten-batch on one line of 1 GiB"
head -c 1073741824 /dev/zero | tr '\0' 7 |
    /usr/bin/time -f "%e %M" -o "$work/long.time" "$build/batch/effectmaten-batch" \
        >/dev/null 2>"$work/long.err" || true
echo "message: $(head -n 1 "$work/long.err")"

column() { awk -v c="$1" '{ print $c }' "$work/runs" | median; }
arithmetic=$(column 1)
calc=$(column 2)
wall=$(column 3)
cpu=$(column 4)
cost_ratio=$(awk '{ print $1 / $2 }' "$work/runs" | median)
batch_ratio=$(awk -v n="$tables" '{ print n / $4 / $2 }' "$work/runs" | median)
csv_cpu=$(column 7)
csv_ratio=$(awk -v n="$tables" '{ print n / $7 / $2 }' "$work/runs" | median)
rss_large=$(awk '{ print $5 }' "$work/runs" | maximum)
rss_csv=$(awk '{ print $8 }' "$work/runs" | maximum)
rss_small=$(awk '{ print $3 }' "$work/small.runs" | maximum)
rss_long=$(tail -n 1 "$work/long.time" | awk '{ print $2 }')

awk -v a="$arithmetic" -v c="$calc" -v n="$tables" -v wall="$wall" -v cpu="$cpu" \
    -v cost="$cost_ratio" -v share="$batch_ratio" -v ccpu="$csv_cpu" -v cshare="$csv_ratio" -v rc="$rss_csv" \
    -v rs="$rss_small" -v rl="$rss_large" -v rg="$rss_long" -v small="$small_tables" '
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN {
    printf "\n== Summary (medians of %d runs)\n", '"$runs"'
    printf "BM_ArithmeticSteps        %10.0f tables/s  (%.0f ns per table)\n", a, 1e9 / a
    printf "BM_CalcResults            %10.0f tables/s  (%.0f ns per table)\n", c, 1e9 / c
    printf "effectmaten-batch, CPU    %10.0f tables/s  (%.2f s user+sys for %d tables)\n", n / cpu, cpu, n
    printf "effectmaten-batch, wall   %10.0f tables/s  (%.2f s)\n", n / wall, wall
    printf "effectmaten-batch, CSV    %10.0f tables/s  (%.2f s user+sys for %d tables)\n", n / ccpu, ccpu, n
    printf "peak RSS: %d KiB at %d tables, %d KiB at %d tables, %d KiB for the CSV, %d KiB on one 1 GiB line\n", rs, small, rl, n, rc, rg
    printf "\nGoal: CalcResults costs at most 3x the arithmetic steps: %.2fx, %s\n", cost, verdict(cost <= 3)
    printf "Goal: the batch tool reaches 80%% of CalcResults tables/s: %.0f%%, %s\n", 100 * share, verdict(share >= 0.8)
    printf "Goal: on the CSV with header, label and quotes, 70%% of CalcResults tables/s: %.0f%%, %s\n", 100 * cshare, verdict(cshare >= 0.7)
    printf "Goal: flat memory: %+d KiB from %d to %d tables, %+d KiB for a 1 GiB line, %s\n", \
        rl - rs, small, n, rg - rs, verdict(rl - rs < 1024 && rg - rs < 1024 && rc - rs < 1024)
}'
