# Sourced by test scripts. skip_or_fail MESSAGE ends the script as skipped for
# a missing tool (exit status 77, the tests' SKIP_RETURN_CODE), or, when the
# environment variable CI is set, as failed: there the test command has
# installed every tool, so a missing one is a fault.
skip_or_fail() {
    if [ -n "${CI:-}" ]; then
        echo "FAIL (CI is set): $*"
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}
