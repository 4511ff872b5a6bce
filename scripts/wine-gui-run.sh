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
# The Windows build's window tests start through this script. Without Xvfb,
# openbox or xprop the run is skipped (exit status 77), unless CI is set: then
# it fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/require_tools.sh"
source "$root/scripts/lib/x_server.sh"
source "$root/scripts/lib/wine_prefix.sh"

require_tools Xvfb openbox xprop
prepare_wine_prefix "$1" "${EFFECTMATEN_WINE_DPI:-}" || exit 2
trap stop_wine_x_server EXIT
start_wine_x_server || exit 1

status=0
"$root/scripts/wine-run.sh" "$@" || status=$?
exit "$status"
