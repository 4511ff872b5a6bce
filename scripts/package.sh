#!/usr/bin/env bash
# Builds the Debian package in Release (installing what is missing), checks it and prints
# the path of the .deb. Install it with: sudo apt install ./path/to/effectmaten_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"

# dpkg-shlibdeps (dpkg-dev) computes the dependencies; the others check the unpacked files.
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}"
jobs="$(nproc)"

build="$root/build/package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DEFFECTMATEN_BUILD_TESTS=OFF -DEFFECTMATEN_TEST_PACKAGE=ON >/dev/null
cmake --build "$build" -j "$jobs" >&2
ctest --test-dir "$build" -L package --output-on-failure >&2

out="$build/deb"
rm -rf "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >&2
ls "$out"/*.deb
