#!/usr/bin/env bash
# Measures the page's files section against the batch tool (bench/web/files.mjs): a million
# random tables through effectmaten.html in Chromium and through a Release effectmaten-batch, in
# turn, three runs each; tables per second, medians and ratios, the page's memory, and its
# download compared with the tool's output.
# Usage: bench/web/files.sh [EFFECTMATEN_HTML [EFFECTMATEN_BATCH]]
# RUNS and TABLES set the runs and the tables; PROFILE=FILE.cpuprofile profiles the worker in one
# page run instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib/packages.sh"
ensure_packages "${WEB_TEST_PACKAGES[@]}" g++ cmake ninja-build time
command -v npm >/dev/null || ensure_packages npm
html="${1:-}"
tool="${2:-}"
work="$root/build/bench-web-files"
if [ -z "$html" ]; then
    zip="$("$root/scripts/package-web.sh")"
    rm -rf "$work/unpacked" && mkdir -p "$work/unpacked"
    unzip -q "$zip" -d "$work/unpacked"
    html="$(echo "$work"/unpacked/*/effectmaten.html)"
fi
if [ -z "$tool" ]; then
    native="$root/build/bench-web-files/native"
    if [ ! -f "$native/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DEFFECTMATEN_BUILD_GUI=OFF -DEFFECTMATEN_BUILD_TESTS=OFF >/dev/null
    fi
    cmake --build "$native" -j2 --target effectmaten-batch >&2
    tool="$native/batch/effectmaten-batch"
fi
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >&2)
node "$root/bench/web/files.mjs" "$html" "$tool" "$work"
