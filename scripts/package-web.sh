#!/usr/bin/env bash
# Builds the page in Release with emscripten (installing what is missing) and packs it into
# build/web-package/effectmaten-VERSION-web.zip: effectmaten.html, a Dutch read-me and the
# licence. Prints the path of the zip.
# EFFECTMATEN_PACKAGE_BUILD_DIR names another build folder than build/web-package; one that is
# configured already (the test command's WebAssembly build) is used as it is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
ensure_packages "${WEB_BUILD_PACKAGES[@]}" zip

# Debian's emscripten runs on Debian's node; a newer node needs its modules pointed out.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
build=${EFFECTMATEN_PACKAGE_BUILD_DIR:-$root/build/web-package}
if [ ! -f "$build/CMakeCache.txt" ]; then
    emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DEFFECTMATEN_EXTENDED=software -DEFFECTMATEN_BUILD_GUI=OFF \
        -DEFFECTMATEN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target effectmaten_html >&2

version=$(sed -n 's/^project(Effectmaten VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="effectmaten-$version-web"
staging="$build/$name"
rm -rf "$staging" "$build/$name.zip"
mkdir -p "$staging"
cp "$build/web/effectmaten.html" "$staging/effectmaten.html"
# Notepad on older Windows shows a text file well only with CR LF line ends.
to_crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
to_crlf "$root/packaging/web/LEESMIJ.txt" "$staging/LEESMIJ.txt"
to_crlf "$root/LICENSE" "$staging/LICENSE.txt"
# Fixed times and order: the same sources give the same zip.
touch -d "@${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}" \
    "$staging" "$staging"/*
(cd "$build" && find "$name" | LC_ALL=C sort | zip -q -X -D "$name.zip" -@)
echo "$build/$name.zip"
