#!/usr/bin/env bash
# Builds everything with its tests (installing what is missing) and runs every
# check: the sanitizer build with the whole suite, the fuzz targets for a
# bounded time, the normal build with the whole suite and the Debian package
# check, the toolkit-free suites again with the software extended type, the
# ARM64 build with its tests under qemu, the WebAssembly build with its tests
# under node and its page's end-to-end checks in Chromium, the Windows build
# (mingw-w64) with its tests under wine and the check of its zip, and last the
# batch tool of every build on the same inputs, compared byte for byte.
# Usage: scripts/test.sh [--quick | --windows | --software | --arm64 | --web]
#   --quick:    the normal build and its tests only
#   --windows:  the Windows build and its tests under wine only
#   --software: the build with the software extended type and its tests only
#   --arm64:    the ARM64 build and its tests under qemu only
#   --web:      the WebAssembly build, its tests under node and its page's
#               end-to-end checks in Chromium only
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"

quick=false
only=""
case "${1:-}" in
    "") ;;
    --quick) quick=true ;;
    --windows | --software | --arm64 | --web) only="${1#--}" ;;
    *) echo "usage: $0 [--quick | --windows | --software | --arm64 | --web]" >&2; exit 2 ;;
esac

# Each part below installs what its tests use before it builds them, so no
# test may skip itself: with CI set, one that would skip for a missing tool
# fails instead.
export CI="${CI:-1}"
jobs="$(nproc)"

# ctest options for the next run_suite only.
ctest_options=()

run_suite() {  # build folder, then extra CMake options
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja -DEFFECTMATEN_BUILD_TESTS=ON "$@" >/dev/null
    cmake --build "$build" -j "$jobs"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" "${ctest_options[@]}"
    ctest_options=()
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

# The whole suite but the window's with the software extended type: the
# window's tests would add nothing about arithmetic, which they reach only
# through the core that these suites test.
run_software_suite() {
    echo "== Software extended type (x86-64), the toolkit-free suites"
    run_suite "$root/build/test-software" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DEFFECTMATEN_EXTENDED=software -DEFFECTMATEN_BUILD_GUI=OFF
}

# The toolkit-free suites and the batch tool built for 64-bit ARM, run under
# qemu-user.
run_arm64_suite() {
    ensure_packages "${ARM64_PACKAGES[@]}"
    echo "== ARM64 build (aarch64), its tests under qemu"
    run_suite "$root/build/test-arm64" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DEFFECTMATEN_BUILD_GUI=OFF
}

# The toolkit-free suites and the batch tool built for WebAssembly with
# emscripten, run by node. Given the Linux batch tool, the comparison of every
# build follows, so the build's own comparison with Linux is left out; without
# it, the build makes a Linux tool of its own and compares. Release: the
# debugging information of RelWithDebInfo only swells each program's embedded
# WebAssembly and slows its link.
run_web_suite() {  # the Linux batch tool, or nothing
    ensure_packages "${WEB_PACKAGES[@]}"
    echo "== WebAssembly build (emscripten), its tests under node"
    if [ -n "${1:-}" ]; then ctest_options=(--label-exclude comparison); fi
    run_suite "$root/build/test-web" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DEFFECTMATEN_BUILD_GUI=OFF -DEFFECTMATEN_EXTENDED=software \
        -DEFFECTMATEN_LINUX_BATCH="${1:-}"
}

# The page that the WebAssembly build made, packaged, opened from disk in
# Chromium and compared with the Linux batch tool given.
run_web_page_checks() {  # the Linux batch tool
    echo "== The page (effectmaten.html) packaged, its end-to-end checks in Chromium"
    local zip unpacked
    zip="$(EFFECTMATEN_PACKAGE_BUILD_DIR="$root/build/test-web" "$root/scripts/package-web.sh")"
    unpacked="$root/build/test-web-page"
    rm -rf "$unpacked" && mkdir -p "$unpacked"
    ensure_packages unzip
    unzip -q "$zip" -d "$unpacked"
    "$root/tests/web/run.sh" "$unpacked"/*/effectmaten.html "$1"
}

case "$only" in
    windows)
        ensure_packages g++ cmake ninja-build  # g++ for the Linux batch tool to compare with
        run_windows_suite
        exit 0 ;;
    software)
        ensure_packages g++ cmake ninja-build pkg-config libgtest-dev libmpfr-dev locales python3
        run_software_suite
        exit 0 ;;
    arm64)
        ensure_packages cmake ninja-build locales python3
        run_arm64_suite
        exit 0 ;;
    web)
        ensure_packages g++ cmake ninja-build  # g++ for the Linux batch tool to compare with
        run_web_suite
        # The Linux tool that the web build made to compare its own with.
        run_web_page_checks "$root/build/test-web/tests/batch/linux-batch/batch/effectmaten-batch"
        exit 0 ;;
esac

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
    run_software_suite
    run_arm64_suite
    run_web_suite "$root/build/test/batch/effectmaten-batch"
    run_web_page_checks "$root/build/test/batch/effectmaten-batch"
    run_windows_suite "$root/build/test/batch/effectmaten-batch"

    echo "== The batch tool of every build on the same inputs, byte for byte"
    "$root/tests/batch/same_batch_behaviour.sh" \
        "x86-64-x87=$root/build/test/batch/effectmaten-batch" \
        "x86-64-software=$root/build/test-software/batch/effectmaten-batch" \
        "arm64=$root/build/test-arm64/tests/batch/effectmaten-batch-emulated" \
        "web=$root/build/test-web/batch/effectmaten-batch" \
        "windows=$root/build/test-windows/batch/effectmaten-batch-wine"
fi
