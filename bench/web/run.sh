#!/usr/bin/env bash
# Measures the packaged page against a floor page in Chromium (bench/web/measure.mjs): size,
# start and typing, one run, medians and ratios.
# Usage: bench/web/run.sh [EFFECTMATEN_HTML]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib/packages.sh"
ensure_packages "${WEB_TEST_PACKAGES[@]}"
command -v npm >/dev/null || ensure_packages npm
html="${1:-}"
work="$root/build/bench-web"
if [ -z "$html" ]; then
    zip="$("$root/scripts/package-web.sh")"
    rm -rf "$work/unpacked" && mkdir -p "$work/unpacked"
    unzip -q "$zip" -d "$work/unpacked"
    html="$(echo "$work"/unpacked/*/effectmaten.html)"
fi
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >&2)
node "$root/bench/web/measure.mjs" "$html" "$work"
