# Sourced by the end-to-end checks: one line per check, and a count of the failed ones.
# Usage: check "what" ACTUAL EXPECTED   (prints "ok   what" or why it failed; counts in failures)
failures=0
check() {
    if [ "$2" == "$3" ]; then
        echo "ok   $1"
    else
        echo "FAIL $1: got '$2', expected '$3'"
        failures=$((failures + 1))
    fi
}
