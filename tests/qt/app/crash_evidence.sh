# Sourced by the end-to-end checks after begin_session (scripts/lib/x_server.sh): starts the
# program so that a crash leaves something to read, and after a failed check prints the backtrace
# of every thread and keeps the core file and the logs.
# Where the kernel writes cores as plain files in the crashing process's folder (core_pattern
# "core" or "core.%p", say), the program runs in a folder of its own with no limit on their size;
# where it hands them to a collector (a pattern starting with "|") or writes them elsewhere, the
# program runs under gdb instead, which prints the backtrace itself.
# Usage: start_keeping_crashes OUT ERR COMMAND...    (runs in the background; sets app)
#        keep_crash_evidence FOLDER PROGRAM FILE...  (prints the backtrace, copies FILEs)
cores="$work/cores"
mkdir -p "$cores"
core_pattern=$(cat /proc/sys/kernel/core_pattern 2>/dev/null || echo unknown)
if [[ $core_pattern == core* && $core_pattern != */* ]]; then under_gdb=false; else under_gdb=true; fi

start_keeping_crashes() {
    local out=$1 err=$2
    shift 2
    program_output=$out
    if $under_gdb; then
        gdb -q -batch -nx -return-child-result -ex 'set pagination off' -ex run \
            -ex 'thread apply all bt' --args "$@" >"$out" 2>"$err" &
    else
        (ulimit -c unlimited && cd "$cores" && exec "$@") >"$out" 2>"$err" &
    fi
    app=$!
    pids+=($app)
}

keep_crash_evidence() {
    local folder=$1 program=$2 core
    shift 2
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$@" "$folder/" 2>/dev/null
    for core in "$cores"/core*; do
        [ -e "$core" ] || continue
        echo "CRASH: the program left $(basename "$core"); the backtrace of every thread:"
        gdb -q -batch -nx -ex 'set pagination off' -ex 'thread apply all bt' "$program" "$core" \
            2>&1 | grep -v -e '^\[New LWP' -e '^warning: ' | tee "$folder/backtrace.txt"
        mv "$core" "$folder/"
    done
    if $under_gdb && grep -q 'received signal' "$program_output"; then
        echo "CRASH: gdb caught a signal; the backtrace of every thread:"
        sed -n '/received signal/,$p' "$program_output" | tee "$folder/backtrace.txt"
    fi
    echo "kept for reading: $folder ($(ls "$folder" | tr '\n' ' '))"
}
