#!/usr/bin/env bash
# The page's end-to-end checks in Debian's Chromium: effectmaten.html opened from disk with the
# network shut off, and the hosting folder effectmaten-web/ beside it (as the zip unpacks)
# served from 127.0.0.1; their results compared with the Linux batch tool's.
# Usage: tests/web/run.sh EFFECTMATEN_HTML LINUX_BATCH_TOOL
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ $# -ne 2 ]; then
    echo "usage: $0 EFFECTMATEN_HTML LINUX_BATCH_TOOL" >&2
    exit 2
fi
source "$here/../../scripts/lib/packages.sh"
ensure_packages "${WEB_TEST_PACKAGES[@]}"
command -v npm >/dev/null || ensure_packages npm

export EFFECTMATEN_HTML="$(realpath "$1")"
export EFFECTMATEN_WEB_FOLDER="$(dirname "$EFFECTMATEN_HTML")/effectmaten-web"
export EFFECTMATEN_BATCH="$(realpath "$2")"
export EFFECTMATEN_CHROMIUM=/usr/bin/chromium
# puppeteer-core and axe-core as the lock file pins them; no browser is downloaded.
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error >&2)
cd "$here"
node --test ./*.test.mjs
