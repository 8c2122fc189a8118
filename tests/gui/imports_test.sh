#!/bin/sh
# The DLLs that quorvane.exe imports are exactly the system's own, which every
# Windows has: nothing of HTML Help (hhctrl.ocx is loaded when first needed),
# no runtime DLL that would have to be shipped beside the program.
# Usage: imports_test.sh OBJDUMP PROGRAM.exe
set -u
imports=$("$1" -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
expected=$(printf '%s\n' comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll)
if [ "$imports" != "$expected" ]; then
    printf 'FAILED: %s imports\n%s\nexpected\n%s\n' "$2" "$imports" "$expected" >&2
    exit 1
fi
echo "imports: $(echo $imports)"
