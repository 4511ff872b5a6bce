#!/usr/bin/env bash
# Runs a Windows console program under wine, in a wine prefix of its own.
# Usage: scripts/wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
#
# The Windows build's tests start through this script (CMake's cross-compiling
# emulator), with PREFIX inside the build folder. The first run creates the
# prefix (a few seconds); parallel runs wait for it. Standard streams, arguments
# and the exit status pass through unchanged. Console programs need no X
# server. Without wine the run is skipped (exit status 77), unless CI is set:
# then it fails.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 PREFIX PROGRAM.exe [ARGUMENT...]" >&2
    exit 2
fi
prefix=$(realpath -m "$1")  # wine wants an absolute path
shift

# Debian's wine64 package has the 64-bit loader here; the `wine` command on the
# PATH wants the 32-bit half (i386 multiarch) as well, which 64-bit programs
# do not need.
loader=${EFFECTMATEN_WINE_LOADER:-/usr/lib/wine/wine64}
if [ ! -x "$loader" ]; then
    echo "$0: no wine loader at $loader: install the Debian package wine64" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs .NET or an HTML engine, and without
# these overrides creating a prefix asks to download them. No Wayland driver
# (wine 10 on): the programs run on X11 or without a display, and the driver
# would complain on standard error where no Wayland session runs.
export WINEDLLOVERRIDES="mscoree,mshtml=;winewayland.drv=d"

# A marker, written once wineboot is done, tells a finished prefix from one
# that another run is still creating.
ready="$prefix/effectmaten-prefix-ready"
if [ ! -f "$ready" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$ready" ]; then
            # Without a display: wineboot would show a progress window.
            if ! env -u DISPLAY -u WAYLAND_DISPLAY "$loader" wineboot --init \
                >"$prefix.log" 2>&1 </dev/null; then
                echo "$0: wine could not create the prefix $prefix: see $prefix.log" >&2
                exit 1
            fi
            # The prefix's desktop was started without a display: it must end before a
            # window program starts one with the display it is given.
            "$(dirname "$loader")/wineserver" -w
            touch "$ready"
        fi
    ) 9>"$prefix.lock"
fi

exec "$loader" "$@"
