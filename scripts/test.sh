#!/usr/bin/env bash
# Builds everything with its tests (installing what is missing) and runs every
# check, part by part:
#   sanitize  the sanitizer build with the whole suite
#   fuzz      the fuzz targets for a bounded time
#   normal    the optimised build: the checks of what it alone ships (the
#             Debian package, the batch tool the other builds are compared
#             with, the pictures and the real program's end-to-end checks)
#   software  the toolkit-free suites with the software extended type
#   arm64     the ARM64 build with its tests under qemu
#   web       the WebAssembly build with its tests under node
#   page      the page that build makes, its end-to-end checks in Chromium
#   windows   the Windows build (mingw-w64), its tests under wine, its zip
#   compare   the batch tool of every build on the same inputs, byte for byte
#   debian13  the normal, fuzz, web, page and windows parts again in a Debian
#             13 system made with debootstrap (see scripts/lib/debian13.sh)
# Every part runs even when an earlier one failed; the run ends with a table
# of the parts, the first failing test of each, and a non-zero status if any
# failed. Each part's output is also kept in build/test-logs/PART.log.
#
# Usage: scripts/test.sh [--quick | --windows | --software | --arm64 | --web |
#                         --debian13 | --parts PART,...]
#   --quick:    the normal build with its whole suite only
#   --windows, --software, --arm64: that part only
#   --web:      the web and page parts
#   --debian13: every part inside the Debian 13 system
#   --parts:    the parts named, in the order above
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/debian13.sh"

all_parts=(sanitize fuzz normal software arm64 web page windows compare debian13)
# What the last part runs inside Debian 13 in a full run: the parts where the
# newer compilers, Qt, wine, Chromium and emscripten meet the program.
debian13_parts=normal,fuzz,web,page,windows

selected=""
case "${1:-}" in
    "") selected="${all_parts[*]}" ;;
    --quick) selected=normal ;;
    --windows | --software | --arm64) selected="${1#--}" ;;
    --web) selected="web page" ;;
    --debian13) selected=debian13 debian13_parts="$(IFS=,; echo "${all_parts[*]:0:9}")" ;;
    --parts) selected="${2:-}"; selected="${selected//,/ }" ;;
    *) selected=invalid ;;
esac
[ -n "$selected" ] || selected=invalid
for part in $selected; do
    if ! [[ " ${all_parts[*]} " == *" $part "* ]]; then
        echo "usage: $0 [--quick | --windows | --software | --arm64 | --web | --debian13 |" \
            "--parts PART,...]; parts: ${all_parts[*]}" >&2
        exit 2
    fi
done
# The sanitizer build runs the whole suite; without it, the normal build does.
normal_suite=whole
[[ " $selected " == *" sanitize "* ]] && normal_suite=checks

# Each part installs what its tests use before it builds them, so no test may
# skip itself: with CI set, one that would skip for a missing tool fails
# instead. Warnings in the project's own code are errors in these builds.
export CI="${CI:-1}"
export EFFECTMATEN_WERROR=ON
jobs="$(nproc)"
logs="$root/build/test-logs"
mkdir -p "$logs"

# ---- The parts ------------------------------------------------------------------------------

run_suite() {  # build folder, then extra CMake options; ctest options in ctest_options
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja -DEFFECTMATEN_BUILD_TESTS=ON -DEFFECTMATEN_WERROR=ON \
        "$@" >/dev/null
    cmake --build "$build" -j "$jobs"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" "${ctest_options[@]}"
}
ctest_options=()

part_sanitize() {
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}"
    run_suite "$root/build/test-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFFECTMATEN_SANITIZE=ON
}

part_fuzz() {
    EFFECTMATEN_FUZZ_BUILD_DIR="$root/build/fuzz" "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
}

# After the sanitizer build has run the whole suite, the optimised build runs
# the checks labelled `optimised`: those of what it alone ships or that run the
# real program as a user does.
part_normal() {
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" \
        "${FORMAT_PACKAGES[@]}"
    if [ "$normal_suite" = checks ]; then ctest_options=(--label-regex optimised); fi
    run_suite "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEFFECTMATEN_TEST_PACKAGE=ON
    echo "The C++ laid out as .clang-format says:"
    "$root/scripts/format.sh" --check && echo "every file is"
}

# The whole suite but the window's with the software extended type: the
# window's tests would add nothing about arithmetic, which they reach only
# through the core that these suites test.
part_software() {
    ensure_packages g++ cmake ninja-build pkg-config libgtest-dev libmpfr-dev locales python3
    run_suite "$root/build/test-software" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DEFFECTMATEN_EXTENDED=software -DEFFECTMATEN_BUILD_GUI=OFF
}

part_arm64() {
    ensure_packages cmake ninja-build locales python3 "${ARM64_PACKAGES[@]}"
    run_suite "$root/build/test-arm64" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DEFFECTMATEN_BUILD_GUI=OFF
}

# The Linux batch tool that the normal part built, where it ran and built it;
# the web and Windows builds compare theirs with it, or else make one of their
# own to compare with.
linux_batch() {
    local tool="$root/build/test/batch/effectmaten-batch"
    if [[ " $selected " == *" normal "* ]] && [ -x "$tool" ]; then echo "$tool"; fi
}

# Release: the debugging information of RelWithDebInfo only swells each
# program's embedded WebAssembly and slows its link. Given the Linux batch
# tool, the comparison of every build follows, so the build's own comparison
# with Linux is left out.
part_web() {
    ensure_packages g++ cmake ninja-build "${WEB_PACKAGES[@]}"
    local tool
    tool="$(linux_batch)"
    if [ -n "$tool" ] && [[ " $selected " == *" compare "* ]]; then
        ctest_options=(--label-exclude comparison)
    fi
    run_suite "$root/build/test-web" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DEFFECTMATEN_BUILD_GUI=OFF -DEFFECTMATEN_EXTENDED=software \
        -DEFFECTMATEN_LINUX_BATCH="$tool"
}

# The page that the web part made, packaged, opened from disk in Chromium and
# compared with the Linux batch tool.
part_page() {
    ensure_packages unzip
    local tool zip unpacked
    tool="$(linux_batch)"
    [ -n "$tool" ] || tool="$root/build/test-web/tests/batch/linux-batch/batch/effectmaten-batch"
    zip="$(EFFECTMATEN_PACKAGE_BUILD_DIR="$root/build/test-web" "$root/scripts/package-web.sh")"
    unpacked="$root/build/test-web-page"
    rm -rf "$unpacked" && mkdir -p "$unpacked"
    unzip -q "$zip" -d "$unpacked"
    "$root/tests/web/run.sh" "$unpacked"/*/effectmaten.html "$tool"
}

# The toolkit-free suites and the batch tool built for Windows, run under wine;
# the batch tool compared with the Linux one; the zip that
# scripts/package-windows.sh makes.
part_windows() {
    ensure_packages g++ cmake ninja-build "${WINDOWS_PACKAGES[@]}"
    run_suite "$root/build/test-windows" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DEFFECTMATEN_LINUX_BATCH="$(linux_batch)" -DEFFECTMATEN_TEST_WINDOWS_PACKAGE=ON
}

part_compare() {
    "$root/tests/batch/same_batch_behaviour.sh" \
        "x86-64-x87=$root/build/test/batch/effectmaten-batch" \
        "x86-64-software=$root/build/test-software/batch/effectmaten-batch" \
        "arm64=$root/build/test-arm64/tests/batch/effectmaten-batch-emulated" \
        "web=$root/build/test-web/batch/effectmaten-batch" \
        "windows=$root/build/test-windows/batch/effectmaten-batch-wine"
}

# The Debian 13 system is made and its packages installed in the background
# while the parts before run, since that is mostly waiting for the network.
debian13_dir="$root/build/debian13/root"
debian13_setup_log="$logs/debian13-setup.log"
debian13_setup_status="$logs/debian13-setup.status"
debian13_setup_pid=""

debian13_packages() {
    echo "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" \
        "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
        "${FUZZ_PACKAGES[@]}" "${ARM64_PACKAGES[@]}" "${FORMAT_PACKAGES[@]}" g++ cmake ninja-build unzip
}

# The setup's status goes to a file: the part that waits for it runs in a
# subshell, which cannot wait for a process it did not start.
start_debian13_setup() {
    ensure_packages debootstrap
    rm -f "$debian13_setup_status"
    (
        status=0
        # shellcheck disable=SC2046
        (set -e; debian13_prepare "$debian13_dir"
            debian13_install "$debian13_dir" $(debian13_packages)) || status=$?
        echo "$status" >"$debian13_setup_status"
    ) >"$debian13_setup_log" 2>&1 &
    debian13_setup_pid=$!
}

part_debian13() {
    if [ -z "$debian13_setup_pid" ]; then start_debian13_setup; fi
    echo "Waiting for the Debian 13 system (log: $debian13_setup_log)"
    while [ ! -f "$debian13_setup_status" ] && kill -0 "$debian13_setup_pid" 2>/dev/null; do
        sleep 2
    done
    if [ "$(cat "$debian13_setup_status" 2>/dev/null)" != 0 ]; then
        tail -n 30 "$debian13_setup_log"
        echo "FAIL: the Debian 13 system could not be made"
        return 1
    fi
    debian13_run "$debian13_dir" ./scripts/test.sh --parts "$debian13_parts"
}

# ---- Running and reporting ------------------------------------------------------------------

describe_part() {
    case "$1" in
        sanitize) echo "AddressSanitizer and UndefinedBehaviorSanitizer build, every test" ;;
        fuzz) echo "Fuzz targets" ;;
        normal) if [ "$normal_suite" = checks ]; then
                    echo "Optimised build: the package check and the real program's checks"
                else echo "Optimised build, every test and the package check"; fi ;;
        software) echo "Software extended type (x86-64), the toolkit-free suites" ;;
        arm64) echo "ARM64 build (aarch64), its tests under qemu" ;;
        web) echo "WebAssembly build (emscripten), its tests under node" ;;
        page) echo "The page (effectmaten.html) packaged, its end-to-end checks in Chromium" ;;
        windows) echo "Windows build (mingw-w64), its tests under wine" ;;
        compare) echo "The batch tool of every build on the same inputs, byte for byte" ;;
        debian13) echo "Debian 13: parts $debian13_parts" ;;
    esac
}

# The first thing that failed in a part's log: a test that ctest lists as
# failed, else the first line that says FAIL or error.
first_failure() {  # log
    local line
    line="$(sed -n '/The following tests FAILED:/{n;p;q}' "$1" | sed 's/^[[:space:]]*//')"
    local pattern
    for pattern in 'error:|^E: ' '^FAIL' 'FAILED|[Ff]ailed|^\| .* \| failed'; do
        [ -n "$line" ] || line="$(grep -m1 -E "$pattern" "$1" || true)"
    done
    [ -n "$line" ] || line="$(tail -n 1 "$1")"
    echo "${line:0:110}"
}

summary=()
failed_parts=0
run_part() {  # part
    local part="$1" log="$logs/$1.log" started=$SECONDS status
    echo "== $(describe_part "$part")"
    ( set -e; ctest_options=(); "part_$part" ) 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    local minutes
    minutes="$(printf '%d:%02d' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)))"
    if [ "$status" -eq 0 ]; then
        summary+=("$(printf '| %-9s | passed | %6s | |' "$part" "$minutes")")
    else
        failed_parts=$((failed_parts + 1))
        summary+=("$(printf '| %-9s | failed | %6s | %s |' "$part" "$minutes" "$(first_failure "$log")")")
    fi
}

# A background setup still running when the run ends (interrupted) is stopped.
cleanup() {
    if [ -n "$debian13_setup_pid" ]; then kill "$debian13_setup_pid" 2>/dev/null; wait 2>/dev/null; fi
}
trap cleanup EXIT

# The Debian 13 system is made while the other parts run.
if [[ " $selected " == *" debian13 "* ]]; then start_debian13_setup; fi

started=$SECONDS
for part in "${all_parts[@]}"; do
    [[ " $selected " == *" $part "* ]] && run_part "$part"
done

echo
echo "| part      | result | time   | first failure |"
echo "|-----------|--------|--------|---------------|"
printf '%s\n' "${summary[@]}"
printf 'The test command took %d:%02d on %s.\n' $(((SECONDS - started) / 60)) \
    $(((SECONDS - started) % 60)) "$(. /etc/os-release && echo "$PRETTY_NAME")"
echo "parts: $((${#summary[@]} - failed_parts)) passed, $failed_parts failed"
if [ "$failed_parts" -ne 0 ]; then
    echo "Each part's whole output is in $logs."
    exit 1
fi
