#!/usr/bin/env bash
# Start-up time and resident memory of effectmaten.exe under wine against a minimal Win32
# window of one label built the same way, on one Xvfb server with openbox, runs alternating
# between the two: medians, their ratios, and the size of effectmaten.exe. A third program,
# the minimal window with the program's manifest, shows what the manifest alone costs.
#
#   bench/windows_startup.sh               # build dir: build/windows-bench, 15 runs of each
#   BUILD_DIR=/tmp/b RUNS=31 bench/windows_startup.sh
#
# Start-up runs from just before wine is started to the moment xdotool first finds the
# program's window mapped (polled every few milliseconds, alike for both). Memory is the wine
# process's VmRSS once the window has been up for SETTLE seconds (0.5 by default). The wine
# server stays up between runs (as it does on a desktop where wine has started once).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/windows-bench}
runs=${RUNS:-15}
settle=${SETTLE:-0.5}
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/x_server.sh"
source "$root/scripts/lib/wine_prefix.sh"
ensure_packages "${WINDOWS_PACKAGES[@]}"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DEFFECTMATEN_BUILD_TESTS=OFF -DEFFECTMATEN_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" -j2 --target effectmaten effectmaten_minimal_win32_window \
    effectmaten_minimal_win32_window_manifest >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
strip_to() { x86_64-w64-mingw32-strip -o "$2" "$1"; }
strip_to "$build/win32/effectmaten.exe" "$work/effectmaten.exe"
strip_to "$build/bench/effectmaten_minimal_win32_window.exe" "$work/minimal.exe"
strip_to "$build/bench/effectmaten_minimal_win32_window_manifest.exe" "$work/manifest.exe"

loader=${EFFECTMATEN_WINE_LOADER:-/usr/lib/wine/wine64}
prepare_wine_prefix "$build/wine-prefix"
trap 'stop_wine_x_server; rm -rf "$work"' EXIT
start_wine_x_server
"$(dirname "$loader")/wineserver" -p  # the server stays up between runs

now_ms() { echo $(($(date +%s%N) / 1000000)); }
one_run() {  # program, window title; prints milliseconds and kilobytes
    local begin pid window="" end rss
    begin=$(now_ms)
    "$loader" "$1" &
    pid=$!
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1 || true)
    done
    end=$(now_ms)
    sleep "$settle"
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1 || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$((end - begin)) $rss"
}
one_run "$work/minimal.exe" '^Minimal Win32 window$' >/dev/null  # warm-up
one_run "$work/effectmaten.exe" '^Berekening effectmaten bij' >/dev/null
: >"$work/program" && : >"$work/minimal" && : >"$work/manifest"
for _ in $(seq "$runs"); do
    one_run "$work/effectmaten.exe" '^Berekening effectmaten bij' >>"$work/program"
    one_run "$work/minimal.exe" '^Minimal Win32 window$' >>"$work/minimal"
    one_run "$work/manifest.exe" '^Minimal Win32 window$' >>"$work/manifest"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
pt=$(cut -d' ' -f1 "$work/program" | median); pm=$(cut -d' ' -f2 "$work/program" | median)
mt=$(cut -d' ' -f1 "$work/minimal" | median); mm=$(cut -d' ' -f2 "$work/minimal" | median)
ft=$(cut -d' ' -f1 "$work/manifest" | median); fm=$(cut -d' ' -f2 "$work/manifest" | median)
echo "effectmaten.exe: $(stat -c %s "$work/effectmaten.exe") bytes stripped; DLLs:" \
    "$(x86_64-w64-mingw32-objdump -p "$work/effectmaten.exe" | awk '/DLL Name/ { printf "%s ", $3 }')"
echo "runs of each: $runs (alternating)"
echo "start-up to mapped window: effectmaten ${pt} ms, minimal ${mt} ms, ratio $(awk "BEGIN { printf \"%.2f\", $pt / $mt }") (goal <= 1.15)"
echo "resident memory:           effectmaten ${pm} kB, minimal ${mm} kB, ratio $(awk "BEGIN { printf \"%.2f\", $pm / $mm }") (goal <= 1.5)"
echo "the minimal window with the program's manifest: ${ft} ms, ${fm} kB"
