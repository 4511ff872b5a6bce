# Sourced by the checks that drive real programs and the scripts that start them. A check that
# lacks a tool or package ends as skipped (status 77) on a developer's machine, but fails when CI
# is set: there the test command has installed everything the checks use, and a skip would pass
# without checking anything.
missing() {  # missing "what is missing"
    if [ -n "${CI:-}" ]; then
        echo "FAIL: $1 (CI is set, so the check may not be skipped)"
        exit 1
    fi
    echo "SKIP: $1"
    exit 77
}

require_tools() {  # require_tools NAME...
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing "$tool is not installed"
    done
}
