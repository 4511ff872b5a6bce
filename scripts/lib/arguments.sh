# Checks of the scripts' own arguments.

# Exits with status 2 and the usage line unless VALUE is a whole number above
# zero.
# Usage: require_count VALUE USAGE
require_count() {
    if ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
        echo "usage: $2" >&2
        exit 2
    fi
}
