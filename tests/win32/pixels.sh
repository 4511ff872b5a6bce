#!/usr/bin/env bash
# The pixel check of the Windows program under wine (tests/pixels/same_pixels.sh): the same table
# reached in different ways must give the same pixels in the results area. Each window is the real
# effectmaten.exe on an X server of the check's own with a window manager; its results area is
# told by a helper that asks the window where its client area is.
# Usage: pixels.sh PREFIX effectmaten.exe read_main_window.exe [DPI]   (DPI as for
#        scripts/wine-gui-run.sh: a prefix serves one density)
# A failed check keeps its pictures, with the differing pixels marked, in EFFECTMATEN_EVIDENCE_DIR
# (pixels-wine-DPI-failure here if unset). Exit status 77 (skip) when a tool is missing, unless
# CI is set: then 1.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib/require_tools.sh"
source "$root/scripts/lib/x_server.sh"
source "$root/scripts/lib/wine_prefix.sh"
source "$root/tests/pixels/same_pixels.sh"
prefix=$1
program=$2
reader=$3
dpi=${4:-}  # the prefix's own (96) when not given
loader=${EFFECTMATEN_WINE_LOADER:-/usr/lib/wine/wine64}
evidence=${EFFECTMATEN_EVIDENCE_DIR:-$PWD/pixels-wine-${dpi:-96}-failure}

require_tools Xvfb openbox xprop xdotool import compare "$loader"

prepare_wine_prefix "$prefix" "$dpi" || exit 1
work=$(mktemp -d)
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    stop_wine_x_server
    rm -rf "$work"
}
trap cleanup EXIT
start_wine_x_server || exit 1

main_title='^Berekening effectmaten bij dichotome uitkomsten$'
start_fresh_window() {
    "$loader" "$program" >>"$work/program.log" 2>&1 &
    program_pid=$!
    local window=
    for _ in $(seq 300); do  # wine's first start in a prefix can take many seconds
        window=$(xdotool search --onlyvisible --name "$main_title" 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no main window"; return 1; }
    sleep 0.5  # openbox maps and activates it; keys sent earlier can get lost
    xdotool windowactivate --sync "$window" 2>/dev/null
}
results_rectangle() { "$loader" "$reader" --results-area | tr -d '\r'; }
close_window() {
    xdotool key alt+F4
    for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=
}

run_pixel_check "$work/pictures" "$evidence"
