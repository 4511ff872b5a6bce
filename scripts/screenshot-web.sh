#!/usr/bin/env bash
# Remakes docs/screenshot-web.png, docs/screenshot-web-phone.png, docs/screenshot-web-dark.png and
# docs/screenshot-web-files.png from the packaged page.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
ensure_packages "${WEB_TEST_PACKAGES[@]}" unzip
command -v npm >/dev/null || ensure_packages npm
zip="$("$root/scripts/package-web.sh")"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >&2)
EFFECTMATEN_HTML="$(echo "$unpacked"/*/effectmaten.html)" node "$root/tests/web/screenshots.mjs" "$root/docs"
