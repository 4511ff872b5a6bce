#!/usr/bin/env bash
# Makes the Windows zip with scripts/package-windows.sh, in a build folder of its own, and checks
# its name and contents: one folder with both programs, the two read-mes and the licence, the
# programs as Windows executables, the texts with Windows line ends, the archive sound.
# Usage: package_test.sh SCRATCH_BUILD_DIR PROJECT_VERSION
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$1"
version="$2"

for tool in unzip zip; do
    command -v "$tool" >/dev/null || {
        echo "missing $tool: install the Debian packages zip and unzip" >&2
        exit 1
    }
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

zip=$(EFFECTMATEN_PACKAGE_BUILD_DIR="$build" "$root/scripts/package-windows.sh" 2>"$build.log") || {
    cat "$build.log" >&2
    echo "FAIL: scripts/package-windows.sh failed" >&2
    exit 1
}
name="effectmaten-$version-windows-x86_64"
[ "$(basename "$zip")" = "$name.zip" ] || fail "the zip is called $(basename "$zip"), not $name.zip"
[ -f "$zip" ] || { echo "FAIL: no zip at $zip" >&2; exit 1; }
unzip -tq "$zip" >/dev/null || fail "the archive does not test sound"

expected=$(printf '%s\n' "$name/LEESMIJ.txt" "$name/LICENSE.txt" "$name/README.txt" \
    "$name/effectmaten-batch.exe" "$name/effectmaten.exe" | LC_ALL=C sort)
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the zip holds
$listed
instead of
$expected"

unpacked="$build.unpacked"
rm -rf "$unpacked"
unzip -q "$zip" -d "$unpacked" || fail "the zip could not be unpacked"

for program in effectmaten.exe effectmaten-batch.exe; do
    file="$unpacked/$name/$program"
    [ -f "$file" ] || { fail "$program is missing"; continue; }
    # A Windows program: "MZ" first, and at the offset that 0x3C holds the signature "PE\0\0"
    # and the machine x86-64 (0x8664).
    bytes=$(od -A n -t x1 -N 4096 -v "$file" | tr -d ' \n')
    [ "${bytes:0:4}" = "4d5a" ] || { fail "$program is no Windows program"; continue; }
    le=${bytes:120:8}
    offset=$((16#${le:6:2}${le:4:2}${le:2:2}${le:0:2}))
    [ "${bytes:$((offset * 2)):12}" = "504500006486" ] || fail "$program is not for x86-64 Windows"
done

# The texts as they stand in the sources, with Windows line ends.
declare -A sources=([LEESMIJ.txt]=packaging/windows/LEESMIJ.txt
    [README.txt]=packaging/windows/README.txt [LICENSE.txt]=LICENSE)
for text in "${!sources[@]}"; do
    file="$unpacked/$name/$text"
    [ -s "$file" ] || { fail "$text is missing or empty"; continue; }
    if grep -qv $'\r$' "$file"; then fail "$text has a line without a Windows line end"; fi
    tr -d '\r' <"$file" | cmp -s - <(tr -d '\r' <"$root/${sources[$text]}") ||
        fail "$text is not ${sources[$text]}"
done
rm -rf "$unpacked"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of the Windows zip failed" >&2
    exit 1
fi
echo "The Windows zip $name.zip holds what it should"
