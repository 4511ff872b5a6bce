#!/usr/bin/env bash
# Builds the Windows programs in Release with mingw-w64 (installing what is
# missing) and packs them into build/windows-package/effectmaten-VERSION-windows-x86_64.zip:
# effectmaten.exe, effectmaten-batch.exe, a Dutch and an English read-me and
# the licence, with Windows line endings. Prints the path of the zip.
# EFFECTMATEN_PACKAGE_BUILD_DIR names another build folder than build/windows-package.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/package_zip.sh"
ensure_packages cmake ninja-build g++-mingw-w64-x86-64-posix zip

build=${EFFECTMATEN_PACKAGE_BUILD_DIR:-$root/build/windows-package}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DEFFECTMATEN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target effectmaten effectmaten-batch >&2

version=$(sed -n 's/^project(Effectmaten VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="effectmaten-$version-windows-x86_64"
staging="$build/$name"
rm -rf "$staging" "$build/$name.zip"
mkdir -p "$staging"
# Without their symbols: the programs are a third of the size.
for program in win32/effectmaten.exe batch/effectmaten-batch.exe; do
    x86_64-w64-mingw32-strip -o "$staging/$(basename "$program")" "$build/$program"
done
to_crlf "$root/packaging/windows/LEESMIJ.txt" "$staging/LEESMIJ.txt"
to_crlf "$root/packaging/windows/README.txt" "$staging/README.txt"
to_crlf "$root/LICENSE" "$staging/LICENSE.txt"
zip_reproducibly "$build" "$name"
