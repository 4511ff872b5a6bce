#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (installing what is missing), runs each target
# for a bounded time on a copy of its seed corpus, and fails on any finding.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
# The build goes to build/fuzz, or to $EFFECTMATEN_FUZZ_BUILD_DIR when set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/arguments.sh"

seconds="${1:-60}"
require_count "$seconds" "$0 [seconds per target, default 60]"

# libFuzzer and the sanitizer run-times come with clang's run-time package.
ensure_packages "${FUZZ_PACKAGES[@]}"
build="${EFFECTMATEN_FUZZ_BUILD_DIR:-$root/build/fuzz}"
targets=(count_conversion calc_results table_line batch_run extended)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFFECTMATEN_BUILD_GUI=OFF -DEFFECTMATEN_BUILD_TESTS=OFF \
    -DEFFECTMATEN_SANITIZE=ON -DEFFECTMATEN_BUILD_FUZZ=ON -DEFFECTMATEN_WERROR="${EFFECTMATEN_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# One target a core at a time, each for the whole time given.
fuzz_target() {  # target
    local target="$1" corpus findings log extra status=0 executions
    # The run grows its corpus; the repository keeps only the seeds.
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    log="$build/logs/fuzz_$target.log"
    rm -rf "$corpus" "$findings"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    cp -r "$root/fuzz/corpus/$target/." "$corpus/"

    # Lines of the batch input may be longer than the tool's 4096-byte limit.
    extra=()
    case "$target" in table_line | batch_run) extra=(-max_len=10000) ;; esac

    "$build/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=10 \
        -use_value_profile=1 -print_final_stats=1 -artifact_prefix="$findings/" \
        "${extra[@]}" >"$log" 2>&1 || status=$?
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    if [ "$status" -eq 0 ]; then
        echo "fuzz_$target: ${executions:-?} executions in ${seconds} s, no findings"
    else
        {
            echo "fuzz_$target: FAILED after ${executions:-?} executions (exit status $status)"
            grep -E -A 3 'fuzz finding|ERROR: |runtime error|SUMMARY' "$log" | head -n 40 || true
            echo "  log: $log; inputs: $findings"
        } >&2
    fi
    return "$status"
}

cores="$(nproc)"
failed=()
for ((first = 0; first < ${#targets[@]}; first += cores)); do
    batch=("${targets[@]:first:cores}")
    pids=()
    for target in "${batch[@]}"; do
        fuzz_target "$target" &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        wait "${pids[i]}" || failed+=("${batch[i]}")
    done
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found faults in: ${failed[*]}" >&2
    exit 1
fi
