#!/usr/bin/env bash
# Runs a Windows program under wine on an X server of its own (Xvfb at 96
# pixels per inch, with openbox as window manager), then ends both.
# Usage: [EFFECTMATEN_WINE_DPI=N] scripts/wine-gui-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
#
# With EFFECTMATEN_WINE_DPI the screen has N pixels per inch instead: wine takes
# the density from the prefix's registry (LogPixels of the user's desktop
# settings), so a prefix is set once for one density and serves no other; the X
# server is given the same density.
#
# The Windows build's window tests start through this script. Without Xvfb or
# openbox the run is skipped (exit status 77), unless CI is set: then it fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/x_server.sh"
source "$root/scripts/lib/wine_prefix.sh"

for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing: install the Debian packages xvfb and openbox" >&2
        [ -n "${CI:-}" ] && exit 1
        exit 77
    fi
done
prefix=$(realpath -m "$1")
loader=${EFFECTMATEN_WINE_LOADER:-/usr/lib/wine/wine64}

prepare_wine_prefix "$prefix" "${EFFECTMATEN_WINE_DPI:-}" || exit 2

start_x_server
cleanup() {
    # The prefix's desktop and wine's server go with the X server they were given.
    WINEPREFIX=$prefix "$(dirname "$loader")/wineserver" -k 2>/dev/null || true
    stop_x_server
}
trap cleanup EXIT

status=0
"$root/scripts/wine-run.sh" "$@" || status=$?
exit "$status"
