#!/usr/bin/env bash
# The long comparison of the software extended type with the x87: builds the
# comparison program (installing what is missing) and runs it on COUNT random
# operand pairs, every operation on each, in two processes with their own
# seeds. The test suite runs a quick subset of the same.
# Usage: scripts/extended-hardware.sh [COUNT per process, default 5000000]
# Only where long double is x87 extended (x86 and x86-64): elsewhere there is
# no hardware to compare with, and the script says so and fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/arguments.sh"

count="${1:-5000000}"
require_count "$count" "$0 [COUNT per process, default 5000000]"
case "$(uname -m)" in
    x86_64 | i?86) ;;
    *) echo "$0: no x87 on $(uname -m): nothing to compare the software type with" >&2; exit 1 ;;
esac

ensure_packages g++ cmake ninja-build pkg-config libgtest-dev libmpfr-dev
build="${EFFECTMATEN_EXTENDED_BUILD_DIR:-$root/build/extended-hardware}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DEFFECTMATEN_BUILD_GUI=OFF -DEFFECTMATEN_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target extended_hardware_run

pids=()
for seed in 1 2; do
    "$build/tests/extended/extended_hardware_run" "$count" "$seed" >"$build/run-$seed.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in 0 1; do
    wait "${pids[$i]}" || failed=1
    cat "$build/run-$((i + 1)).log"
done
exit $failed
