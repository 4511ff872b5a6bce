#!/usr/bin/env bash
# Runs the Linux and the Windows effectmaten-batch on the same inputs and
# compares what they give: standard output and standard error byte for byte,
# and the exit status. Inputs: 120,000 generated tables of every kind (the
# same in CR LF, and in the Dutch regional setting), the bad lines, the
# options, a full disk and a closed output pipe.
#
# Usage: same_batch_behaviour.sh LINUX_TOOL WINDOWS_TOOL WINE_RUN PREFIX
#   WINE_RUN PREFIX: scripts/wine-run.sh and the wine prefix it is to use.
# Exit status 77: wine or a Dutch locale is missing (a skip; with CI set, a
# failure).
set -uo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 LINUX_TOOL WINDOWS_TOOL WINE_RUN PREFIX" >&2
    exit 2
fi
linux=$1
windows=$2
wine_run=$3
prefix=$4

# missing: a skip, or a failure when CI is set (shared with the end-to-end checks)
source "$(dirname "$0")/../ui/require_tools.sh"
for tool in "$linux" "$windows" "$wine_run"; do
    [ -x "$tool" ] || { echo "$0: not found: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- Inputs -------------------------------------------------------------------

# Tables of every kind, each written in one of the accepted line forms:
# typical counts, small counts with zero cells, equal risks in both groups,
# and counts up to the largest, 999999999. Fixed seed: the same set each run.
awk -v n=120000 'BEGIN {
    srand(20261216)
    for (i = 0; i < n; ++i) {
        kind = i % 8
        if (kind <= 2) {            # typical
            for (j = 0; j < 4; ++j) c[j] = int(rand() * 1000)
        } else if (kind == 3) {     # small, with zero cells
            for (j = 0; j < 4; ++j) c[j] = (rand() < 0.4) ? 0 : int(rand() * 4)
        } else if (kind == 4) {     # equal risks: the reference group a multiple of the index group
            c[0] = int(rand() * 500); c[1] = int(rand() * 500); k = 1 + int(rand() * 20)
            c[2] = k * c[0]; c[3] = k * c[1]
        } else if (kind == 5) {     # large counts, some at the limit
            for (j = 0; j < 4; ++j) c[j] = (rand() < 0.1) ? 999999999 : int(rand() * 1000000000)
        } else if (kind == 6) {     # one group much larger than the other
            c[0] = int(rand() * 10); c[1] = int(rand() * 10)
            c[2] = int(rand() * 1000000); c[3] = int(rand() * 100000000)
        } else {                    # rare outcomes
            c[0] = int(rand() * 3); c[1] = 100000 + int(rand() * 900000)
            c[2] = int(rand() * 3); c[3] = 100000 + int(rand() * 900000)
        }
        form = int(rand() * 6)
        if (form == 0)      line = c[0] " " c[1] " " c[2] " " c[3]
        else if (form == 1) line = c[0] "\t" c[1] "\t" c[2] "\t" c[3]
        else if (form == 2) line = c[0] "," c[1] "," c[2] "," c[3]
        else if (form == 3) line = c[0] " ; " c[1] ";" c[2] " ;" c[3] " "
        else if (form == 4) line = "+" c[0] " 00" c[1] " " c[2] " +0" c[3]
        else                line = "  " c[0] "  " c[1] "\t " c[2] " " c[3]
        print line
    }
}' >"$work/tables.txt"
sed 's/$/\r/' "$work/tables.txt" >"$work/tables-crlf.txt"

# Bad lines between good ones: every kind of fault the tool reports, a Ctrl+Z
# byte (the end of input to a text-mode reader on Windows), lines beyond the
# length limit, and a last line without a line end.
{
    good='10 90 20 80'
    for bad in '10 90 2O 80' '10 90 20 80x' '10.5 90 20 80' '10 + 20 80' '10 ++90 20 80' \
        '10 -90 20 80' '10 90 -0 80' '10 90 - 80' '10 90 20 1000000000' \
        '99999999999999999999999 90 20 80' '10 90 20' '10 90 20 80 5' '10 90 20 80 # note' \
        '10,90,,20' '10 ; ; 90 20 80' ',10,90,20,80' '10,90,20,80,' $'10\v 90 20 80' \
        $'10\r 90 20 80' $'10 \xEF\xBC\x990 20 80' '10 "9\0" 20 80' "10 $(printf '7%.0s' {1..50})x 20 80" \
        $'10 90\x1a 20 80' $'\x1a' '# comment' '' $'\t' $'\r'; do
        printf '%s\n%s\n' "$good" "$bad"
    done
    printf '10 9\0 20 80\n'
    head -c 4097 /dev/zero | tr '\0' 1; echo
    printf '10 90 20 80%4086s\n' ''
    printf '10 90 20 80%4085s\n' ''
    head -c $((3 << 20)) /dev/zero | tr '\0' 5; echo
    printf '1 0 1 8'
} >"$work/bad-lines.txt"

printf '10 90 20 80\n0 0 0 0\n' >"$work/two.txt"
: >"$work/empty.txt"

# The Dutch regional setting: nl_NL.UTF-8 for both. The C library needs the
# locale installed, or compiled here; wine takes the setting from the name.
dutch_env=(LC_ALL=nl_NL.UTF-8)
if ! locale -a 2>/dev/null | grep -qix 'nl_NL.utf8'; then
    mkdir -p "$work/locales"
    localedef -i nl_NL -f UTF-8 "$work/locales/nl_NL.UTF-8" >/dev/null 2>&1
    [ -f "$work/locales/nl_NL.UTF-8/LC_NUMERIC" ] ||
        missing "no Dutch locale: install the Debian package locales"
    dutch_env+=(LOCPATH="$work/locales")
fi

# ---- Running both --------------------------------------------------------------

failures=0

# run_both NAME INPUT OUTPUT [ENTRY=VALUE...] -- [ARGUMENT...]
# OUTPUT: "file" (a file of its own), "pipe" (through a pipe), "full"
# (/dev/full) or "closed" (a pipe whose reader is gone).
run_both() {
    local name=$1 input=$2 output=$3
    shift 3
    local environment=()
    while [ "$1" != "--" ]; do environment+=("$1"); shift; done
    shift
    local system status
    for system in linux windows; do
        local command=("$linux" "$@")
        [ $system = windows ] && command=("$wine_run" "$prefix" "$windows" "$@")
        local out="$work/$system.out" err="$work/$system.err"
        local run=(env -i PATH="$PATH" HOME="$HOME" LC_ALL=C "${environment[@]}" "${command[@]}")
        case $output in
            file) "${run[@]}" <"$input" >"$out" 2>"$err"; status=$? ;;
            pipe) cat "$input" | "${run[@]}" 2>"$err" | cat >"$out"; status=${PIPESTATUS[1]} ;;
            full) "${run[@]}" <"$input" >/dev/full 2>"$err"; status=$?; : >"$out" ;;
            # head -c 0 leaves at once: every write after the pipe's buffer fails.
            closed) "${run[@]}" <"$input" 2>"$err" | head -c 0; status=${PIPESTATUS[0]}; : >"$out" ;;
        esac
        if [ $system = windows ] && [ "$status" -eq 77 ]; then
            missing "wine could not be started: $(head -c 300 "$err")"
        fi
        echo "$status" >"$work/$system.status"
    done

    local what differs=""
    for what in out err status; do
        cmp -s "$work/linux.$what" "$work/windows.$what" || differs+=" $what"
    done
    if [ -n "$differs" ]; then
        failures=$((failures + 1))
        echo "DIFFERENT: $name:$differs"
        echo "  exit status: Linux $(cat "$work/linux.status"), Windows $(cat "$work/windows.status")"
        for what in out err; do
            cmp "$work/linux.$what" "$work/windows.$what" 2>&1 | sed 's/^/  /'
            diff <(head -c 100000000 "$work/linux.$what" | cat -A) \
                <(head -c 100000000 "$work/windows.$what" | cat -A) | head -n 6 | sed 's/^/  /'
        done
    else
        echo "same: $name (exit status $(cat "$work/linux.status"), $(wc -l <"$work/linux.out") rows)"
    fi
}

run_both "120000 tables through pipes" "$work/tables.txt" pipe -- 
run_both "120000 tables with CR LF line ends, with header" "$work/tables-crlf.txt" file -- --header
run_both "120000 tables, Dutch regional setting" "$work/tables.txt" file "${dutch_env[@]}" --
# Both could agree on "." by both missing the setting: the risks must have ",".
if ! head -n 1 "$work/windows.out" | cut -f 5 | grep -q '^[0-9]*,[0-9][0-9] %$'; then
    failures=$((failures + 1))
    echo "WRONG: the Dutch regional setting gave no decimal comma: $(head -n 1 "$work/windows.out")"
fi
run_both "bad lines" "$work/bad-lines.txt" file --
run_both "bad lines, Dutch regional setting" "$work/bad-lines.txt" file "${dutch_env[@]}" --
run_both "empty input with header" "$work/empty.txt" file -- --header
run_both "--help" "$work/two.txt" file -- --help
run_both "-h" "$work/two.txt" file -- -h
for argument in --headers -x tabellen.txt -- '*'; do
    run_both "unknown argument $argument" "$work/two.txt" file -- --header "$argument"
done
# Arguments outside Windows' ANSI code page: é, the euro sign, a CJK
# character. Wine reads the Unix command line in the locale's character set,
# so the locale is a UTF-8 one here.
for argument in $'\xC3\xA9' $'\xE2\x82\xAC' $'\xE8\xA1\xA8'; do
    run_both "unknown argument $argument" "$work/two.txt" file LC_ALL=C.UTF-8 -- "$argument"
done
run_both "full disk" "$work/two.txt" full --
run_both "closed output pipe" "$work/tables.txt" closed --

if [ "$failures" -ne 0 ]; then
    echo "$failures inputs gave different results"
    exit 1
fi
echo "the same on both systems"
