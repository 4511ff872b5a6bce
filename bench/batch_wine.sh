#!/usr/bin/env bash
# effectmaten-batch.exe under wine beside the Linux effectmaten-batch, in one
# run: the million-table input of batch_throughput.sh through each, runs
# alternating between the two, both Release builds; medians of wall time,
# CPU time (user + system of the process) and peak resident memory, and the
# CPU time of wine's server during each run under wine (a process of its own,
# started here and kept running, as it is while ctest runs one test after the
# other). The two outputs are compared once, byte for byte.
#
#   bench/batch_wine.sh                   # 5 runs of each
#   RUNS=9 TABLES=2000000 bench/batch_wine.sh
#   BUILD_DIR=/tmp/b WINDOWS_BUILD_DIR=/tmp/w bench/batch_wine.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
windows_build=${WINDOWS_BUILD_DIR:-$root/build-bench-windows-release}
runs=${RUNS:-5}
tables=${TABLES:-1000000}

source "$root/scripts/lib/packages.sh"
ensure_packages g++ cmake ninja-build libbenchmark-dev time "${WINDOWS_PACKAGES[@]}"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DEFFECTMATEN_BUILD_BENCH=ON -DEFFECTMATEN_BUILD_GUI=OFF -DEFFECTMATEN_BUILD_TESTS=OFF
fi
if [ ! -f "$windows_build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DEFFECTMATEN_BUILD_TESTS=OFF
fi
nice -n 10 cmake --build "$build" -j2 --target effectmaten_bench_input effectmaten-batch
nice -n 10 cmake --build "$windows_build" -j2 --target effectmaten-batch

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "== Generating $tables tables"
"$build/bench/effectmaten_bench_input" "$tables" >"$work/input.txt"

linux=("$build/batch/effectmaten-batch")
windows=("$root/scripts/wine-run.sh" "$windows_build/wine-prefix" "$windows_build/batch/effectmaten-batch.exe")

# Wine's server for the prefix, in the foreground of a background job so that
# its CPU time can be read; the first run under wine makes the prefix.
"${windows[@]}" --help >/dev/null
WINEPREFIX="$windows_build/wine-prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
WINEPREFIX="$windows_build/wine-prefix" /usr/lib/wine/wineserver -w 2>/dev/null || true
WINEPREFIX="$windows_build/wine-prefix" /usr/lib/wine/wineserver -f -p &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)
server_cpu() { awk -v t="$ticks" '{ printf "%.2f\n", ($14 + $15) / t }' "/proc/$server/stat"; }

echo "== The same output from both"
"${linux[@]}" <"$work/input.txt" >"$work/linux.out"
"${windows[@]}" <"$work/input.txt" >"$work/windows.out"  # also makes the prefix
cmp "$work/linux.out" "$work/windows.out"
echo "identical, $(wc -l <"$work/linux.out") rows"
rm -f "$work/linux.out" "$work/windows.out"

# One run: wall seconds, CPU seconds, peak resident KiB.
run() {
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" <"$work/input.txt" >/dev/null
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time"
}

echo "== $runs runs of each, alternating"
echo "   Linux: wall s  CPU s  peak KiB    Windows under wine: wall s  CPU s  peak KiB  server CPU s"
for _ in $(seq "$runs"); do
    linux_run=$(run "${linux[@]}")
    before=$(server_cpu)
    windows_run=$(run "${windows[@]}")
    after=$(server_cpu)
    echo "$linux_run $windows_run $(awk -v a="$before" -v b="$after" 'BEGIN { printf "%.2f", b - a }')" |
        tee -a "$work/runs"
done

column() { awk -v c="$1" '{ print $c }' "$work/runs" | median; }
awk -v n="$tables" -v lw="$(column 1)" -v lc="$(column 2)" -v lm="$(column 3)" \
    -v ww="$(column 4)" -v wc="$(column 5)" -v wm="$(column 6)" -v sc="$(column 7)" \
    -v ratio="$(awk '{ print $4 / $1 }' "$work/runs" | median)" 'BEGIN {
    printf "\n== Summary (medians of '"$runs"' runs, %d tables)\n", n
    printf "Linux effectmaten-batch           %9.0f tables/s wall (%.2f s), CPU %.2f s, peak %d KiB\n", n / lw, lw, lc, lm
    printf "effectmaten-batch.exe under wine  %9.0f tables/s wall (%.2f s), CPU %.2f s, peak %d KiB\n", n / ww, ww, wc, wm
    printf "wine server meanwhile                                         CPU %.2f s\n", sc
    printf "wall time under wine / Linux: %.2fx (median of the per-run ratios)\n", ratio
}'
