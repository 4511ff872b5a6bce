#!/usr/bin/env bash
# Builds everything with its tests (installing what is missing) and runs every
# check: the sanitizer build with the whole suite, the fuzz targets for a
# bounded time, then the normal build with the whole suite and the Debian
# package check.
# Usage: scripts/test.sh [--quick]   (--quick: the normal build and its tests only)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"

quick=false
case "${1:-}" in
    "") ;;
    --quick) quick=true ;;
    *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}"
# Everything the tests use is installed now, so no test may skip itself: with CI set, one that
# would skip for a missing tool fails instead.
export CI="${CI:-1}"
jobs="$(nproc)"

run_suite() {  # build folder, then extra CMake options
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja -DEFFECTMATEN_BUILD_TESTS=ON "$@" >/dev/null
    cmake --build "$build" -j "$jobs"
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
}

if ! $quick; then
    echo "== AddressSanitizer and UndefinedBehaviorSanitizer build, every test"
    run_suite "$root/build/test-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFFECTMATEN_SANITIZE=ON

    echo "== Fuzz targets"
    EFFECTMATEN_FUZZ_BUILD_DIR="$root/build/fuzz" "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
fi

echo "== Normal build, every test and the package check"
run_suite "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFFECTMATEN_TEST_PACKAGE=ON
