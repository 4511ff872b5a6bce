#!/usr/bin/env bash
# Runs builds of effectmaten-batch on the same inputs and compares what each
# gives with the first: standard output and standard error byte for byte,
# --values included, and the exit status. Builds: the Linux ones (x87 and
# software extended type), the ARM64 one under qemu, the Windows one under
# wine. Inputs: 120,000 generated tables of every kind (the same in CR LF,
# and in the Dutch regional setting), the bad lines, files named on the
# command line (several, standard input among them, missing ones, a name
# outside the ANSI code page), CSV with a byte-order mark, a header and
# quoted labels, every option and output form, a full disk and a closed
# output pipe.
#
# Usage: same_batch_behaviour.sh NAME=TOOL NAME=TOOL...
#   TOOL: the program, or a script that starts it under an emulator (the
#   ARM64 and Windows builds write one beside their tool).
# Exit status 77: wine or a Dutch locale is missing (a skip; with CI set, a
# failure).
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 NAME=TOOL NAME=TOOL..." >&2
    exit 2
fi
# Absolute, since the runs take place in the scratch folder, where the
# files named on the command line are.
names=()
declare -A tools
for argument in "$@"; do
    name=${argument%%=*}
    names+=("$name")
    tools[$name]=$(realpath -m "${argument#*=}")
done
reference=${names[0]}

# missing: a skip, or a failure when CI is set (shared with the end-to-end checks)
source "$(dirname "$0")/../../scripts/lib/require_tools.sh"
for name in "${names[@]}"; do
    [ -x "${tools[$name]}" ] || { echo "$0: not found: ${tools[$name]}" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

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
printf '1 0 1 8\n10 90 2O 80\n' >"$work/one bad.txt"
printf '5 5 5 5\r\n' >"$work/$(printf 'caf\xC3\xA9 \xE2\x82\xAC.txt')"

# CSV as a spreadsheet exports it: a byte-order mark, CR LF, a header, quoted
# labels with the separator, a quote and a line break inside, the counts in
# another order than the tool's, and a bad row.
{
    printf '\xEF\xBB\xBFstratum;RefAf;IndexAan;IndexAf;RefAan;opmerking\r\n'
    printf '"Noord; stad";80;10;90;20;"zei ""ja"""\r\n'
    printf 'Zuid;8;1;0;1;"twee\r\nregels"\r\n'
    printf 'Oost;0;0;0;0;\r\n'
    printf 'West;x;1;2;3;\r\n'
    printf '"Midden";999999999;7;999999999;0;"a,b"\r\n'
} >"$work/strata.csv"
# The same table with a comma: the separator that --csv output also uses.
printf 'stratum,IndexAan,IndexAf,RefAan,RefAf\n"A, b",3,97,6,94\n"C",0,5,0,5\n' >"$work/comma.csv"
strata_columns=(--columns IndexAan,IndexAf,RefAan,RefAf)

# The Dutch regional setting: nl_NL.UTF-8 for all. The C library needs the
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

# run_one SYSTEM INPUT OUTPUT ENVIRONMENT... -- ARGUMENT...: one build's run,
# its output, messages and exit status in files named after it.
run_one() {
    local system=$1 input=$2 output=$3
    shift 3
    local environment=()
    while [ "$1" != "--" ]; do environment+=("$1"); shift; done
    shift
    local out="$work/$system.out" err="$work/$system.err" status
    local run=(env -i PATH="$PATH" HOME="$HOME" LC_ALL=C "${environment[@]}" "${tools[$system]}" "$@")
    case $output in
        file) "${run[@]}" <"$input" >"$out" 2>"$err"; status=$? ;;
        pipe) cat "$input" | "${run[@]}" 2>"$err" | cat >"$out"; status=${PIPESTATUS[1]} ;;
        full) "${run[@]}" <"$input" >/dev/full 2>"$err"; status=$?; : >"$out" ;;
        # head -c 0 leaves at once: every write after the pipe's buffer fails.
        closed) "${run[@]}" <"$input" 2>"$err" | head -c 0; status=${PIPESTATUS[0]}; : >"$out" ;;
    esac
    echo "$status" >"$work/$system.status"
}

# run_both NAME INPUT OUTPUT [ENTRY=VALUE...] -- [ARGUMENT...]
# Runs every build, side by side (the name is kept from when there were two).
# OUTPUT: "file" (a file of its own), "pipe" (through a pipe), "full"
# (/dev/full) or "closed" (a pipe whose reader is gone).
run_both() {
    local name=$1
    shift
    local system
    for system in "${names[@]}"; do run_one "$system" "$@" & done
    wait
    for system in "${names[@]}"; do
        # The tool never exits with 77; wine's start script does when wine is missing.
        if [ "$(cat "$work/$system.status")" -eq 77 ]; then
            missing "$system could not be started: $(head -c 300 "$work/$system.err")"
        fi
    done

    for system in "${names[@]:1}"; do
        local what differs=""
        for what in out err status; do
            cmp -s "$work/$reference.$what" "$work/$system.$what" || differs+=" $what"
        done
        if [ -n "$differs" ]; then
            failures=$((failures + 1))
            echo "DIFFERENT: $name, $reference and $system:$differs"
            echo "  exit status: $(cat "$work/$reference.status") and $(cat "$work/$system.status")"
            for what in out err; do
                cmp "$work/$reference.$what" "$work/$system.$what" 2>&1 | sed 's/^/  /'
                diff <(head -c 100000000 "$work/$reference.$what" | cat -A) \
                    <(head -c 100000000 "$work/$system.$what" | cat -A) | head -n 6 | sed 's/^/  /'
            done
        fi
    done
    echo "done: $name (exit status $(cat "$work/$reference.status"), $(wc -l <"$work/$reference.out") rows)"
}

# expect_in_every CHECK MESSAGE: a check on each build's last output ($out).
expect_in_every() {
    local system
    for system in "${names[@]}"; do
        out="$work/$system.out" err="$work/$system.err" status=$(cat "$work/$system.status")
        if ! eval "$1"; then
            failures=$((failures + 1))
            echo "WRONG: $system: $2"
        fi
    done
}

run_both "120000 tables through pipes" "$work/tables.txt" pipe -- 
run_both "120000 tables with CR LF line ends, with header" "$work/tables-crlf.txt" file -- --header
run_both "120000 tables, Dutch regional setting" "$work/tables.txt" file "${dutch_env[@]}" --
# All could agree on "." by all missing the setting: the risks must have ",".
expect_in_every 'head -n 1 "$out" | cut -f 5 | grep -q "^[0-9]*,[0-9][0-9] %$"' \
    "the Dutch regional setting gave no decimal comma"
run_both "bad lines" "$work/bad-lines.txt" file --
run_both "bad lines, Dutch regional setting" "$work/bad-lines.txt" file "${dutch_env[@]}" --
run_both "empty input with header" "$work/empty.txt" file -- --header
run_both "--help" "$work/two.txt" file -- --help
run_both "-h" "$work/two.txt" file -- -h
run_both "--version" "$work/two.txt" file -- --version

# Files on the command line, standard input among them, a missing one, one
# with a rejected line, and a name outside the ANSI code page.
run_both "a file argument" "$work/empty.txt" file -- two.txt
run_both "several files and -" "$work/two.txt" file -- two.txt - "one bad.txt" empty.txt two.txt
run_both "a missing file between others" "$work/empty.txt" file -- two.txt geen.txt two.txt
run_both "a file name outside the code page" "$work/empty.txt" file LC_ALL=C.UTF-8 -- \
    --line-number "$(printf 'caf\xC3\xA9 \xE2\x82\xAC.txt')" two.txt

# CSV input: header, byte-order mark, quoted labels, chosen columns.
run_both "CSV without --columns" "$work/empty.txt" file -- strata.csv
run_both "CSV, --columns by name" "$work/empty.txt" file -- "${strata_columns[@]}" strata.csv
run_both "CSV, --columns by number, from standard input" "$work/strata.csv" file -- \
    --columns 3,4,5,2 --line-number
run_both "CSV, --columns that do not fit" "$work/empty.txt" file -- --columns 3,4,5,9 strata.csv
run_both "CSV to --csv" "$work/empty.txt" file -- --csv "${strata_columns[@]}" strata.csv comma.csv
run_both "CSV to --csv --values --line-number" "$work/empty.txt" file -- \
    --csv --values --line-number "${strata_columns[@]}" strata.csv
run_both "--values, tab-separated, through pipes" "$work/two.txt" pipe -- --values --header
run_both "CSV to --csv, Dutch regional setting" "$work/empty.txt" file "${dutch_env[@]}" -- \
    --csv --line-number "${strata_columns[@]}" strata.csv comma.csv
# In CSV the texts with a decimal comma are quoted.
expect_in_every "grep -q '^2,\"A, b\",3,97,6,94,\"3,00 %\",\"6,00 %\"' \"\$out\"" \
    "--csv in the Dutch regional setting"
run_both "120000 tables to --csv, Dutch regional setting" "$work/tables.txt" file \
    "${dutch_env[@]}" -- --csv --header
run_both "120000 tables to --values" "$work/tables.txt" pipe "${dutch_env[@]}" -- --values
run_both "tables from a file, every option" "$work/empty.txt" file -- \
    --header --csv --values --line-number "one bad.txt" tables-crlf.txt
for argument in --headers -x -- --csv=ja --columns; do
    run_both "bad option $argument" "$work/two.txt" file -- --header "$argument"
done
# Names of files that are not there, among them one that no Windows file can
# have, and names outside Windows' ANSI code page: é, the euro sign, a CJK
# character. Wine reads the Unix command line in the locale's character set,
# so the locale is a UTF-8 one here.
for argument in tabellen.txt '*' 'a?b' ''; do
    run_both "missing file '$argument'" "$work/two.txt" file -- --header "$argument"
done
for argument in $'\xC3\xA9' $'\xE2\x82\xAC' $'\xE8\xA1\xA8'; do
    run_both "missing file $argument" "$work/two.txt" file LC_ALL=C.UTF-8 -- "$argument"
done
run_both "full disk" "$work/two.txt" full --
run_both "full disk, from files" "$work/empty.txt" full -- --csv two.txt strata.csv
# A reader that has gone wants no more: no message, status 3, on every build.
run_both "closed output pipe" "$work/tables.txt" closed --
expect_in_every '[ ! -s "$err" ] && [ "$status" = 3 ]' "closed output pipe: not a silent status 3"
run_both "closed output pipe, from a file" "$work/empty.txt" closed -- --values tables.txt

if [ "$failures" -ne 0 ]; then
    echo "$failures differences"
    exit 1
fi
echo "the same bytes from every build: ${names[*]}"
