#!/usr/bin/env bash
# Builds everything with its tests (installing what is missing) and runs every
# check: the sanitizer build with the whole suite, the fuzz targets for a
# bounded time, the normal build with the whole suite and the Debian package
# check, then the Windows build (mingw-w64) with its tests under wine and the
# check of its zip.
# Usage: scripts/test.sh [--quick | --windows]
#   --quick:   the normal build and its tests only
#   --windows: the Windows build and its tests under wine only
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"

quick=false
windows_only=false
case "${1:-}" in
    "") ;;
    --quick) quick=true ;;
    --windows) windows_only=true ;;
    *) echo "usage: $0 [--quick | --windows]" >&2; exit 2 ;;
esac

# Each part below installs what its tests use before it builds them, so no
# test may skip itself: with CI set, one that would skip for a missing tool
# fails instead.
export CI="${CI:-1}"
jobs="$(nproc)"

run_suite() {  # build folder, then extra CMake options
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja -DEFFECTMATEN_BUILD_TESTS=ON "$@" >/dev/null
    cmake --build "$build" -j "$jobs"
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
}

# The toolkit-free suites and the batch tool built for Windows, run under wine;
# the batch tool compared with the Linux one given (or one built for it); the
# zip that scripts/package-windows.sh makes.
run_windows_suite() {  # the Linux batch tool, or nothing
    ensure_packages "${WINDOWS_PACKAGES[@]}"
    echo "== Windows build (mingw-w64), its tests under wine"
    run_suite "$root/build/test-windows" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DEFFECTMATEN_LINUX_BATCH="${1:-}" -DEFFECTMATEN_TEST_WINDOWS_PACKAGE=ON
}

if $windows_only; then
    ensure_packages g++ cmake ninja-build  # g++ for the Linux batch tool to compare with
    run_windows_suite
    exit 0
fi

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}"

if ! $quick; then
    echo "== AddressSanitizer and UndefinedBehaviorSanitizer build, every test"
    run_suite "$root/build/test-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFFECTMATEN_SANITIZE=ON

    echo "== Fuzz targets"
    EFFECTMATEN_FUZZ_BUILD_DIR="$root/build/fuzz" "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
fi

echo "== Normal build, every test and the package check"
run_suite "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFFECTMATEN_TEST_PACKAGE=ON

if ! $quick; then
    run_windows_suite "$root/build/test/batch/effectmaten-batch"
fi
