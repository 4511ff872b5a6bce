# Sourced by a front end's pixel check: what the window shows must be what it holds, however the
# table was reached. Each case reaches one final table three ways, each in a fresh window: with the
# results growing and shrinking on the way (longer counts first, Backspace, then shorter ones),
# typed directly in another order, and typed the simplest way. The pictures of the results area
# must be identical, pixel for pixel; a part of the window that a shorter result uncovers and that
# is never repainted shows up as a difference.
#
# The front end's check defines three functions, then calls run_pixel_check (or run_pixel_cases):
#   start_fresh_window   starts the program and returns once its window is up and takes keys
#                        (the first count field focused, its "0" selected)
#   results_rectangle    prints the results area as WxH+X+Y in pixels of the X server's root
#                        window ($DISPLAY)
#   close_window         ends the program that start_fresh_window started
# Keys go to the X server with xdotool and pictures come from it with ImageMagick's import, so a
# program can be shown by any means that ends on an X server: its own X11 window, a Wayland
# compositor's window, wine.
# Usage: run_pixel_cases FOLDER   (pictures go to FOLDER; prints ok/FAIL lines; returns the
#                                   number of failed comparisons)
#        run_pixel_check FOLDER EVIDENCE   (the same, keeping the pictures in EVIDENCE on failure)

# Each case: the final counts, then the three ways, as steps for type_sequence.
pixel_cases=(
    "10 90 20 80|123456 Tab 999999 Tab 1 Tab 999999 BackSpace*3 Tab 10 Tab 90 Tab 20 Tab 80|shift+Tab 80 shift+Tab 20 shift+Tab 90 shift+Tab 10|10 Tab 90 Tab 20 Tab 80"
    "1 1 1 1|5000 Tab 3 Tab 1 Tab 99999 BackSpace*4 Tab 1 Tab 1 Tab 1 Tab 1|Tab Tab 1 shift+Tab 1 Tab Tab 1 Tab 1|1 Tab 1 Tab 1 Tab 1"
)

# Types steps into the focused window: a run of digits is typed, anything else is a key as
# xdotool names it (Tab, shift+Tab, BackSpace, End), KEY*N that key N times.
type_sequence() {  # type_sequence STEP...
    local step
    for step in "$@"; do
        if [[ $step =~ ^[0-9]+$ ]]; then
            xdotool type --delay 60 "$step"
        elif [[ $step =~ ^(.+)\*([0-9]+)$ ]]; then
            xdotool key --delay 60 --repeat "${BASH_REMATCH[2]}" "${BASH_REMATCH[1]}"
        else
            xdotool key --delay 60 "$step"
        fi
        sleep 0.1
    done
}

# A picture of the results area once the window has finished drawing: taken until two in a row
# are the same (at most 5 s), since the last keystroke's results may still be on their way.
capture_results() {  # capture_results FILE
    local rectangle
    rectangle=$(results_rectangle) || return 1
    import -window root -crop "$rectangle" +repage "$1" 2>/dev/null || return 1
    for _ in $(seq 25); do
        sleep 0.2
        import -window root -crop "$rectangle" +repage "$1.next.png" 2>/dev/null || return 1
        if [ "$(differing_pixels "$1" "$1.next.png")" = 0 ]; then
            rm -f "$1.next.png"
            return 0
        fi
        mv "$1.next.png" "$1"
    done
    echo "the results area of $1 kept changing" >&2
    return 1
}

differing_pixels() {  # differing_pixels A B   (the count, or an error message)
    compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# Passes when two pictures are identical; otherwise writes A-vs-B.png with the differing pixels
# in red.
compare_pictures() {  # compare_pictures WHAT A B
    local differing
    differing=$(differing_pixels "$2" "$3")
    if [ "$differing" = 0 ]; then
        echo "ok   $1"
        return 0
    fi
    compare "$2" "$3" "${2%.png}-vs-$(basename "$3")" 2>/dev/null
    echo "FAIL $1: $differing pixels differ ($2, $3, ${2%.png}-vs-$(basename "$3"))"
    return 1
}

# One way to a table in a fresh window; the picture goes to FILE, and, when BEFORE is given, the
# picture of the fresh window before typing.
picture_after() {  # picture_after FILE STEPS [BEFORE]
    local steps
    read -r -a steps <<<"$2"
    start_fresh_window || return 1
    [ -z "${3:-}" ] || capture_results "$3" || { close_window; return 1; }
    type_sequence "${steps[@]}"
    capture_results "$1"
    local status=$?
    close_window
    return "$status"
}

run_pixel_cases() {  # run_pixel_cases FOLDER
    local folder=$1 failed=0 case table growing other simplest name
    mkdir -p "$folder"
    for case in "${pixel_cases[@]}"; do
        IFS='|' read -r table growing other simplest <<<"$case"
        name="$folder/${table// /-}"
        if ! picture_after "$name-growing-shrinking.png" "$growing" ||
            ! picture_after "$name-other-order.png" "$other" ||
            ! picture_after "$name-simplest.png" "$simplest" "$name-fresh.png"; then
            echo "FAIL $table: no picture of the results"
            failed=$((failed + 1))
            continue
        fi
        # A picture of the wrong place, or of nothing drawn, would pass the comparisons below.
        if [ "$(differing_pixels "$name-fresh.png" "$name-simplest.png")" = 0 ]; then
            echo "FAIL $table: the results area did not change from the fresh window's"
            failed=$((failed + 1))
        else
            echo "ok   $table: results drawn, unlike in the fresh window"
        fi
        compare_pictures "$table: grown and shrunk = typed in another order" \
            "$name-growing-shrinking.png" "$name-other-order.png" || failed=$((failed + 1))
        compare_pictures "$table: grown and shrunk = typed the simplest way" \
            "$name-growing-shrinking.png" "$name-simplest.png" || failed=$((failed + 1))
    done
    return "$failed"
}

# The whole check: the cases with their pictures in FOLDER; when a comparison fails, the pictures
# are kept in EVIDENCE (replacing what was there) and the check fails.
run_pixel_check() {  # run_pixel_check FOLDER EVIDENCE
    run_pixel_cases "$1"
    local failures=$?
    if [ "$failures" -ne 0 ]; then
        rm -rf "$2"
        cp -r "$1" "$2"
        echo "$failures comparison(s) failed; the pictures are in $2"
        return 1
    fi
    echo "all pixel checks passed"
}
