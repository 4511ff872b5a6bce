#!/usr/bin/env bash
# Runs a Windows program under wine on an X server of its own (Xvfb at 96
# pixels per inch, with openbox as window manager), then ends both.
# Usage: scripts/wine-gui-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
#
# The Windows build's window tests start through this script. Without Xvfb or
# openbox the run is skipped (exit status 77), unless CI is set: then it fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing: install the Debian packages xvfb and openbox" >&2
        [ -n "${CI:-}" ] && exit 1
        exit 77
    fi
done

prefix=$1
loader=${EFFECTMATEN_WINE_LOADER:-/usr/lib/wine/wine64}

# Xvfb picks a free display and writes its number to a file once it listens.
scratch=$(mktemp -d)
Xvfb -displayfd 9 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 9>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
number=$(head -n1 "$scratch/display")
rm -rf "$scratch"
[ -n "$number" ] || { echo "$0: Xvfb did not start" >&2; kill "$xvfb_pid"; exit 1; }
export DISPLAY=":$number"
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
cleanup() {
    # The prefix's desktop and wine's server go with the X server they were given.
    WINEPREFIX=$(realpath -m "$prefix") "$(dirname "$loader")/wineserver" -k 2>/dev/null || true
    kill "$openbox_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
sleep 0.3

status=0
"$root/scripts/wine-run.sh" "$@" || status=$?
exit "$status"
