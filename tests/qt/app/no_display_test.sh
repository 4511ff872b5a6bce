#!/bin/sh
# The program started with no display at all: one line on standard error that names the batch
# tool, nothing on standard output, exit status 1 (and no abort from Qt).
set -u
program=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$out" 2>"$err"
status=$?
fail() { echo "FAIL: $*"; echo "--- stderr:"; cat "$err"; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ ! -s "$out" ] || fail "standard output not empty"
[ "$(wc -l <"$err")" -eq 1 ] || fail "standard error is not one line"
grep -q 'effectmaten-batch' "$err" || fail "the batch tool is not mentioned"
grep -q 'grafische desktop' "$err" || fail "the need for a graphical desktop is not said"
echo "PASS: $(cat "$err")"
