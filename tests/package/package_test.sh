#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch root and checks
# its files, its metadata, its computed dependencies and the unpacked batch tool.
# Usage: package_test.sh BUILD_DIR PROJECT_VERSION [CPACK]
set -euo pipefail

build="$1"
version="$2"
cpack="${3:-cpack}"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli file readelf; do
    command -v "$tool" >/dev/null || {
        echo "missing $tool: install dpkg-dev, desktop-file-utils, appstream, file, binutils" >&2
        exit 1
    }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# ---- The package ------------------------------------------------------------------------
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
}
shopt -s nullglob
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "FAIL: expected one .deb, cpack made ${#debs[@]}" >&2
    exit 1
fi
deb="${debs[0]}"
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "effectmaten_${version}_${arch}.deb" ] ||
    fail "package file is named $(basename "$deb"), not effectmaten_${version}_${arch}.deb"

# ---- The control fields -----------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = effectmaten ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Section)" = science ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends="$(field Depends)"
echo "Depends: $depends"
[ -n "$depends" ] || fail "the Depends field is empty"
for library in libqt6widgets6 libc6; do
    # A whole package name in the comma-separated list, with or without a version bound.
    grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends does not name $library"
done

# ---- The unpacked files -----------------------------------------------------------------
root="$scratch/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
desktop="$usr/share/applications/effectmaten.desktop"
metainfo="$usr/share/metainfo/io.github.effectmaten.Effectmaten.metainfo.xml"
for path in "$usr/bin/effectmaten" "$usr/bin/effectmaten-batch" "$desktop" "$metainfo" \
    "$usr/share/doc/effectmaten/copyright"; do
    [ -f "$path" ] || fail "the package lacks ${path#"$root"}"
done
for program in "$usr/bin/effectmaten" "$usr/bin/effectmaten-batch"; do
    [ -x "$program" ] || fail "${program#"$root"} is not executable"
    # A run path would point into the build tree or override the system's libraries.
    if readelf -d "$program" 2>/dev/null | grep -Eq 'RPATH|RUNPATH'; then
        fail "${program#"$root"} carries a run path"
    fi
done

# The desktop entry starts a program and shows an icon that the package itself installs.
if [ -f "$desktop" ]; then
    exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
    icon_name="$(sed -n 's/^Icon=//p' "$desktop")"
    [ -n "$exec_name" ] && [ -x "$usr/bin/$exec_name" ] ||
        fail "the desktop entry starts '$exec_name', which the package does not install"
    png="$usr/share/icons/hicolor/32x32/apps/$icon_name.png"
    svg="$usr/share/icons/hicolor/scalable/apps/$icon_name.svg"
    file -b "$png" 2>/dev/null | grep -q '^PNG image data, 32 x 32' ||
        fail "no 32x32 PNG icon '$icon_name' in hicolor/32x32/apps"
    file -b "$svg" 2>/dev/null | grep -q '^SVG Scalable Vector Graphics image' ||
        fail "no SVG icon '$icon_name' in hicolor/scalable/apps"

    # Hints are advice on menu placement; warnings and errors are faults.
    report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $report"
    if grep -Eq ': (error|warning):' <<<"$report"; then fail "desktop-file-validate: $report"; fi
fi

# ---- The AppStream metadata -------------------------------------------------------------
if [ -f "$metainfo" ]; then
    # The project has no web site, so the metadata names no homepage. AppStream 1.0 warns of
    # that (and fails on warnings); older releases know no such tag and refuse to override it.
    appstream_options=(--no-net)
    if dpkg --compare-versions "$(dpkg-query -W -f='${Version}' appstream)" ge 1.0; then
        appstream_options+=(--override=url-homepage-missing=info)
    fi
    appstreamcli validate "${appstream_options[@]}" "$metainfo" >"$scratch/as.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$scratch/as.log")"
    # The tree check also finds the desktop entry that the metadata names as launchable.
    appstreamcli validate-tree "${appstream_options[@]}" "$root" >"$scratch/astree.log" 2>&1 ||
        fail "appstreamcli validate-tree: $(cat "$scratch/astree.log")"
    newest="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)"
    [ "$newest" = "$version" ] ||
        fail "the metadata's newest release is '$newest', the project's version is $version"
fi

# ---- The unpacked batch tool on one table -----------------------------------------------
if [ -x "$usr/bin/effectmaten-batch" ]; then
    tab=$'\t'
    expected="10${tab}90${tab}20${tab}80${tab}10.00 %${tab}20.00 %${tab}10.00 %${tab}50.00 %"
    expected+="${tab}50.00 %${tab}10.00${tab}0.20 - 19.80 %${tab}24.66 - 101.36 %"
    expected+="${tab}-1.36 - 75.34 %${tab}5.05 - 500.00"
    # The C locale writes the decimal point; a Dutch one would write a comma.
    actual="$(printf '10 90 20 80\n' | LC_ALL=C "$usr/bin/effectmaten-batch")" ||
        fail "the unpacked batch tool exited with status $?"
    [ "$actual" = "$expected" ] ||
        fail "the unpacked batch tool wrote"$'\n'"  $actual"$'\n'"expected"$'\n'"  $expected"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of $(basename "$deb") failed" >&2
    exit 1
fi
echo "$(basename "$deb"): all checks passed"
