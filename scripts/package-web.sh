#!/usr/bin/env bash
# Builds the page in Release with emscripten (installing what is missing) and packs it into
# build/web-package/effectmaten-VERSION-web.zip: effectmaten.html, the folder effectmaten-web/
# that puts the page on a web server as an installable app that works offline, a Dutch read-me
# and the licence. Prints the path of the zip.
# EFFECTMATEN_PACKAGE_BUILD_DIR names another build folder than build/web-package; one that is
# configured already (the test command's WebAssembly build) is used as it is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/package_zip.sh"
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
node "$root/web/hosting/make_hosting_folder.mjs" "$build/web/effectmaten.html" \
    "$root/web/page/icon.svg" "$version" "$staging/effectmaten-web"
to_crlf "$root/packaging/web/LEESMIJ.txt" "$staging/LEESMIJ.txt"
to_crlf "$root/LICENSE" "$staging/LICENSE.txt"
zip_reproducibly "$build" "$name"
