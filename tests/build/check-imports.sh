#!/usr/bin/env bash
# Usage: check-imports.sh OBJDUMP DIR
# Lists the DLLs each PE file (.dll, .exe) under DIR imports and fails when
# one of them is not a system DLL. oleacc (Active Accessibility) is one since
# Windows 2000, as ole32 and oleaut32 are. Winelib files (ELF) and CMake's own probes
# are not looked at.
set -euo pipefail
objdump="$1"
dir="$2"

system_dll='^(kernel32|user32|gdi32|advapi32|comctl32|comdlg32|shell32|ole32|oleaut32|oleacc|msvcrt|ws2_32|uxtheme|imm32|version|shlwapi|ucrtbase|api-ms-win-.*)\.dll$'

checked=0
bad=0
while IFS= read -r -d '' file; do
  [[ "$(head -c 2 "$file")" == MZ ]] || continue
  checked=$((checked + 1))
  while read -r dll; do
    if ! [[ "${dll,,}" =~ $system_dll ]]; then
      echo "${file#"$dir"/} imports $dll"
      bad=$((bad + 1))
    fi
  done < <("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$dir" -path "$dir/CMakeFiles" -prune -o -type f \( -iname '*.dll' -o -iname '*.exe' \) -print0)

echo "$checked PE files checked, $bad imports of non-system DLLs"
((checked > 0 && bad == 0))
