#!/usr/bin/env bash
# Lists the DLLs that a Windows binary imports (x86_64-w64-mingw32-objdump -p) and fails
# when any of them is not a Windows system DLL, e.g. a MinGW runtime DLL that a user's
# machine would not have.
set -euo pipefail
binary=$1
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|version|advapi32|ole32|oleaut32|uxtheme|dwmapi|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+|ntdll|msimg32|imm32|uuid|ws2_32|bcrypt|secur32)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
if [ -z "$imports" ]; then
  echo "== imports of $(basename "$binary"): none found (objdump failed?)" >&2
  exit 1
fi
bad=$(echo "$imports" | tr 'A-Z' 'a-z' | grep -Ev "$allowed" || true)
echo "== imports of $(basename "$binary"): $(echo "$imports" | tr '\n' ' ')"
if [ -n "$bad" ]; then
  echo "   not a Windows system DLL: $(echo "$bad" | tr '\n' ' ')" >&2
  exit 1
fi
