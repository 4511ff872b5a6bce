#!/usr/bin/env bash
# Checks that Windows programs import only DLLs that every Windows has, so that
# each .exe runs on its own, copied anywhere, with nothing installed beside it.
# Usage: system_dlls_only.sh OBJDUMP PROGRAM.exe|FOLDER...
#   FOLDER: every .exe below it.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 OBJDUMP PROGRAM.exe|FOLDER..." >&2
    exit 2
fi
objdump=$1
shift

# Part of Windows itself (msvcrt.dll included); a front end may add more of
# these later (user32, gdi32, comctl32, ...), never a compiler's run-time.
system_dlls='^(kernel32|msvcrt|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|ole32|oleaut32|oleacc|uxtheme|advapi32|ws2_32|bcrypt|ntdll)\.dll$'

programs=()
for argument in "$@"; do
    if [ -d "$argument" ]; then
        mapfile -t -O "${#programs[@]}" programs < <(find "$argument" -name '*.exe' | sort)
    else
        programs+=("$argument")
    fi
done

status=0
for program in "${programs[@]}"; do
    dlls=$("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }')
    if [ -z "$dlls" ]; then
        echo "$program: no imports found (not a Windows program?)"
        status=1
        continue
    fi
    others=$(grep -Ev "$system_dlls" <<<"$dlls" || true)
    if [ -n "$others" ]; then
        echo "$program needs DLLs that Windows does not have:" $others
        status=1
    else
        echo "$program imports only:" $dlls
    fi
done
exit $status
