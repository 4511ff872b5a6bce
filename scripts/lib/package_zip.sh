# What the zips of the program share.

# Copies a text file with CR LF line ends: Notepad on older Windows shows a
# text file well only so.
# Usage: to_crlf SOURCE TARGET
to_crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

# Zips FOLDER/NAME, subfolders and all, into FOLDER/NAME.zip with fixed
# times and order, so that the same sources give the same zip, and prints
# the zip's path.
# Usage: zip_reproducibly FOLDER NAME
zip_reproducibly() {
    local folder="$1" name="$2" root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    find "$folder/$name" -exec touch -d \
        "@${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}" {} +
    (cd "$folder" && find "$name" | LC_ALL=C sort | zip -q -X -D "$name.zip" -@)
    echo "$folder/$name.zip"
}
