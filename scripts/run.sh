#!/usr/bin/env bash
# Builds the desktop program (installing what is missing) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build="$root/build/run"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEFFECTMATEN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target effectmaten effectmaten-batch
exec "$build/qt/app/effectmaten"
