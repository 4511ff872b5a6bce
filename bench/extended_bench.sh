#!/usr/bin/env bash
# Times, side by side in one run, CalcResults on three builds of the core: the
# x87 type with the core's own log and exp (the program), the x87 type with the
# C library's logl and expl, and the software type; then one call of log and
# of exp, ours beside the C library's. Rounds alternate between the builds so
# that a change in the machine's load falls on all of them alike; the medians
# over the rounds and their ratios are printed against the goals.
#
#   bench/extended_bench.sh              # build dir: build-bench-extended, 7 rounds
#   BUILD_DIR=/tmp/b ROUNDS=11 bench/extended_bench.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench-extended}
rounds=${ROUNDS:-7}

source "$root/scripts/lib/packages.sh"
ensure_packages g++ cmake ninja-build libbenchmark-dev

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEFFECTMATEN_EXTENDED=x87 \
    -DEFFECTMATEN_BUILD_BENCH=ON -DEFFECTMATEN_BUILD_GUI=OFF -DEFFECTMATEN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target effectmaten_bench effectmaten_bench_libm_log_exp \
    effectmaten_bench_software effectmaten_log_exp_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# ns per benchmark iteration (CPU time) of one benchmark of one program.
time_of() {  # program filter
    "$1" --benchmark_filter="$2" --benchmark_min_time=0.5 --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="\"$2\"" 'NR > 1 && $1 ~ name { print $4 }' | head -n 1
}

variants=(bench bench_libm_log_exp bench_software)
for ((round = 1; round <= rounds; ++round)); do
    for variant in "${variants[@]}"; do
        time_of "$build/bench/effectmaten_$variant" BM_CalcResults >>"$work/$variant"
    done
    for function in BM_LogOurs BM_LogLibm BM_ExpOurs BM_ExpLibm; do
        time_of "$build/bench/effectmaten_log_exp_bench" "$function" >>"$work/$function"
    done
done

ours=$(median <"$work/bench")
libm=$(median <"$work/bench_libm_log_exp")
software=$(median <"$work/bench_software")
echo "CalcResults, ns per table (median of $rounds rounds, CPU time):"
printf '  x87, own log and exp:         %8.1f\n' "$ours"
printf '  x87, C library logl and expl: %8.1f\n' "$libm"
printf '  software type:                %8.1f\n' "$software"
awk -v o="$ours" -v l="$libm" -v s="$software" 'BEGIN {
    printf "  own log/exp against C library: %.2f x (goal: at most 1.3 x)\n", o / l
    printf "  software against x87:          %.2f x (goal: at most 4 x)\n", s / o
}'
echo "One call, ns (median of $rounds rounds):"
for function in BM_LogOurs BM_LogLibm BM_ExpOurs BM_ExpLibm; do
    printf '  %-11s %6.1f\n' "$function" "$(median <"$work/$function")"
done
