# Installs the Debian packages that are missing, with sudo when not root.
# Usage: ensure_packages NAME...
ensure_packages() {
    local missing=()
    local name
    for name in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$name")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the program needs.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra)

# What the tests need on top: GoogleTest, MPFR for the reference calculation,
# the Dutch locale's sources, Python's CSV reader to compare the batch tool's
# with, a headless X server with input and window tools and ImageMagick for the
# end-to-end checks, the accessibility bus for the screen-reader check, and a
# Wayland compositor with Qt's Wayland plugin and gdb (backtraces of a crash) for the Wayland check. Every tool a test uses is here: with CI set, a test that would
# skip for a missing tool fails.
TEST_PACKAGES=(libgtest-dev libmpfr-dev locales python3 xvfb xdotool x11-utils xclip xauth openbox imagemagick at-spi2-core dbus python3-pyatspi gir1.2-atspi-2.0 weston qt6-wayland gdb)

# What the Windows build and its tests under wine need: the mingw-w64 cross
# compiler (posix threads), GoogleTest's sources for it, and 64-bit wine. The
# wine64 package alone runs 64-bit programs through /usr/lib/wine/wine64;
# the `wine` package and its 32-bit half (i386 multiarch) are not needed. The
# window tests run on Xvfb with openbox, typed with xdotool, read with xprop
# (x11-utils), the clipboard filled with xclip; the zip is made with zip and
# checked with unzip.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine64 locales xvfb openbox xdotool x11-utils xclip zip unzip)

# What the ARM64 build and its tests under qemu need: the aarch64 cross
# compiler (its C and C++ run-times come with it), GoogleTest's sources for
# it, and qemu-user to run its programs.
ARM64_PACKAGES=(g++-aarch64-linux-gnu googletest qemu-user)

# What the WebAssembly build and its tests under node need: Debian's
# emscripten (with its clang, binaryen and acorn), node to run the programs,
# GoogleTest's sources for it, and the Dutch locale's sources for the
# comparison with the Linux batch tool.
WEB_PACKAGES=(emscripten nodejs googletest locales)

# What the layout check of the C++ needs (scripts/format.sh).
FORMAT_PACKAGES=(clang-format)

# What building and checking the Debian package needs.
PACKAGING_PACKAGES=(dpkg-dev desktop-file-utils appstream file binutils)

# What the screenshot script needs.
SCREENSHOT_PACKAGES=(xvfb xdotool x11-utils xclip openbox imagemagick)

# What the benchmarks need: Google Benchmark, and for the typing probe the XTEST and DAMAGE
# headers, an X server and window tools.
BENCH_PACKAGES=(libbenchmark-dev libxtst-dev libxdamage-dev xvfb xdotool x11-utils)

# Desktop calculators that evaluate as you type, measured beside the program by bench/typing.sh.
BENCH_PEER_PACKAGES=(speedcrunch qalculate-gtk imagemagick)

# What the fuzz targets need: clang with libFuzzer and the sanitizer run-times.
FUZZ_PACKAGES=(cmake ninja-build clang libclang-rt-dev)

# What building the page needs: emscripten (with its clang and node) and CMake, and
# rsvg-convert to draw the hosted page's icons from the SVG.
WEB_BUILD_PACKAGES=(emscripten cmake ninja-build nodejs librsvg2-bin)

# What the page's end-to-end checks need: Chromium, node and npm (for puppeteer-core and
# axe-core, pinned in tests/web/package-lock.json), unzip for the packaged page,
# rsvg-convert to make the hosting folder again, and the Dutch locale's sources (the files
# section's output is compared with the batch tool's in that locale). Debian's npm is a
# package of its own; a node from elsewhere brings its own npm, which Debian's would conflict
# with, so npm is asked for only where the command is missing.
WEB_TEST_PACKAGES=(chromium nodejs unzip librsvg2-bin locales)
