#!/usr/bin/env bash
# Remakes docs/screenshot-windows-96.png: the Windows build under wine at 96
# pixels per inch, with the table 10/90 and 20/80 typed in.
# Usage: scripts/screenshot-windows.sh [effectmaten.exe]   (default: the package build's)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/x_server.sh"
source "$root/scripts/lib/wine_prefix.sh"
ensure_packages "${WINDOWS_PACKAGES[@]}" imagemagick
program=${1:-}
if [ -z "$program" ]; then
    zip=$("$root/scripts/package-windows.sh")
    program="${zip%.zip}/effectmaten.exe"
fi
loader=${EFFECTMATEN_WINE_LOADER:-/usr/lib/wine/wine64}
prepare_wine_prefix "$root/build/windows-package/wine-prefix"
trap stop_wine_x_server EXIT
start_wine_x_server
"$loader" "$program" &
main=
for _ in $(seq 150); do
    main=$(xdotool search --onlyvisible --name '^Berekening effectmaten bij' 2>/dev/null | head -n1 || true)
    [ -n "$main" ] && break
    sleep 0.1
done
[ -n "$main" ] || { echo "$0: the window did not appear" >&2; exit 1; }
sleep 0.5
for count in 10 90 20 80; do
    xdotool type --delay 20 "$count"
    xdotool key Tab
done
sleep 0.5
import -silent -frame -window "$main" "$root/docs/screenshot-windows-96.png"
xdotool key alt+F4
echo "$root/docs/screenshot-windows-96.png"
