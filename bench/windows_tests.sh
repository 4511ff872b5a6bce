#!/usr/bin/env bash
# The Windows part of the test command, measured: the phase from an empty
# build folder (configure, the Linux batch tool that the comparison needs,
# the rest of the build, the tests under wine with a new prefix, then again
# with the prefix made), and what wine costs each test program it starts:
# creating a prefix, a start with the wine server cold and one with it
# running, beside a native start. Starts alternate between the kinds.
#
#   bench/windows_tests.sh                # build folder build-bench-windows, 21 starts each
#   BUILD_DIR=/tmp/w RUNS=31 bench/windows_tests.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench-windows}
runs=${RUNS:-21}
prefixes=${PREFIXES:-3}

source "$root/scripts/lib/packages.sh"
ensure_packages g++ cmake ninja-build "${WINDOWS_PACKAGES[@]}"

wine_run=$root/scripts/wine-run.sh
wineserver=/usr/lib/wine/wineserver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f\n", b - a }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "== The Windows phase from an empty build folder (nice -n 10, -j2)"
rm -rf "$build"
start=$(now)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DEFFECTMATEN_BUILD_TESTS=ON >/dev/null
configure=$(since "$start")
start=$(now)
nice -n 10 cmake --build "$build" -j2 --target linux_batch >/dev/null
linux_tool=$(since "$start")
start=$(now)
nice -n 10 cmake --build "$build" -j2 >/dev/null
rest=$(since "$start")
start=$(now)
ctest --test-dir "$build" -j2 >"$work/ctest-cold.log" || { cat "$work/ctest-cold.log"; exit 1; }
tests_cold=$(since "$start")
start=$(now)
ctest --test-dir "$build" -j2 >"$work/ctest-warm.log" || { cat "$work/ctest-warm.log"; exit 1; }
tests_warm=$(since "$start")
grep -E 'Test +#' "$work/ctest-cold.log" | sed 's/^ */  cold prefix: /'
printf '%-52s %8s s\n' "configure" "$configure" \
    "build the Linux batch tool to compare with" "$linux_tool" \
    "build the rest (GoogleTest, core, tool, tests)" "$rest" \
    "ctest -j2, new wine prefix" "$tests_cold" \
    "ctest -j2, prefix made" "$tests_warm"

echo "== Creating a wine prefix, $prefixes times"
for i in $(seq "$prefixes"); do
    start=$(now)
    "$wine_run" "$work/prefix$i" "$build/batch/effectmaten-batch.exe" --help >/dev/null
    since "$start" >>"$work/prefix.times"
    WINEPREFIX="$work/prefix$i" "$wineserver" -k 2>/dev/null || true
    WINEPREFIX="$work/prefix$i" "$wineserver" -w 2>/dev/null || true
done

echo "== Starting a test program that runs no case, $runs times each way"
prefix=$build/wine-prefix
calc_tests=("$build/tests/calc/calc_tests.exe" --gtest_filter=-*)
linux_batch=$build/tests/linux-batch/batch/effectmaten-batch
for _ in $(seq "$runs"); do
    WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null || true
    WINEPREFIX="$prefix" "$wineserver" -w 2>/dev/null || true
    start=$(now)
    "$wine_run" "$prefix" "${calc_tests[@]}" >/dev/null
    since "$start" >>"$work/cold.times"
    start=$(now)
    "$wine_run" "$prefix" "${calc_tests[@]}" >/dev/null
    since "$start" >>"$work/warm.times"
    start=$(now)
    "$linux_batch" --help >/dev/null
    since "$start" >>"$work/native.times"
done

printf '%-52s %8s s\n' \
    "new wine prefix (wineboot), median" "$(median <"$work/prefix.times")" \
    "start under wine, wine server cold, median" "$(median <"$work/cold.times")" \
    "start under wine, wine server running, median" "$(median <"$work/warm.times")" \
    "native start (the Linux batch tool's --help), median" "$(median <"$work/native.times")"
