# A wine prefix for the window programs and their tests, made (or found) through
# scripts/wine-run.sh, at a screen density of its own, and the X server they run on
# (scripts/lib/x_server.sh, sourced by the caller).
# Usage: prepare_wine_prefix PREFIX [DPI]   (sets WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES and
#        wine_prefix_dpi; returns 2 for a bad DPI or a prefix set for another density)
#        start_wine_x_server   (start_x_server for the prepared prefix; returns 1 on failure)
#        stop_wine_x_server    (ends the prefix's wine server, then the X server)
#
# Wine takes the density from the prefix's registry (LogPixels of the user's desktop settings),
# so a prefix is set once for one density and serves no other; the X server is given the same.
prepare_wine_prefix() {
    local prefix dpi=${2:-} root loader
    wine_prefix_dpi=${dpi:-96}
    prefix=$(realpath -m "$1")
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    loader=${EFFECTMATEN_WINE_LOADER:-/usr/lib/wine/wine64}
    if [ -n "$dpi" ]; then
        if ! [[ "$dpi" =~ ^[1-9][0-9]*$ ]]; then
            echo "a density must be a number of pixels per inch, not '$dpi'" >&2
            return 2
        fi
        local set_density="$prefix/effectmaten-dpi-$dpi"
        if [ ! -f "$set_density" ]; then
            if ls "$prefix"/effectmaten-dpi-* >/dev/null 2>&1; then
                echo "the prefix $prefix is set for another density: give it a prefix of its own" >&2
                return 2
            fi
            env -u DISPLAY -u WAYLAND_DISPLAY "$root/scripts/wine-run.sh" "$prefix" reg add \
                'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
            touch "$set_density"
        fi
    elif [ ! -f "$prefix/effectmaten-prefix-ready" ]; then
        # Made, without a display, by running a program that does nothing but start.
        env -u DISPLAY -u WAYLAND_DISPLAY "$root/scripts/wine-run.sh" "$prefix" cmd /c exit 0 \
            >/dev/null 2>&1
    fi
    export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winewayland.drv=d"
    # The prefix's wine server, started without a display, ends before a window program starts
    # one with the display it is given.
    "$(dirname "$loader")/wineserver" -w
}

# 1024 x 768 pixels at the prefix's density (as many inches at a denser one, so a scaled window
# still fits), with openbox: wine waits about two seconds for a window manager when a window
# closes.
start_wine_x_server() {
    start_x_server --screen 1024x768 --dpi "${wine_prefix_dpi:-96}" --window-manager openbox
}

# The prefix's desktop and wine server go with the X server they were given.
stop_wine_x_server() {
    "$(dirname "${EFFECTMATEN_WINE_LOADER:-/usr/lib/wine/wine64}")/wineserver" -k 2>/dev/null || true
    stop_x_server
}
