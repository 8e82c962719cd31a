#!/usr/bin/env bash
# Usage: check-exports.sh OBJDUMP DLL NAME...
# Fails unless DLL exports exactly the NAMEs, by these undecorated names (a
# 32-bit __stdcall name left decorated would read "_ShowDlg@0" or "ShowDlg@0",
# which a host looking up "ShowDlg" does not find).
set -euo pipefail
objdump="$1"
dll="$2"
shift 2

want="$(printf '%s\n' "$@" | sort)"
# The name table: "[   0] Name" lines after "[Ordinal/Name Pointer] Table".
got="$("$objdump" -p "$dll" |
  sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | sort)"
echo "$(basename "$dll") exports: ${got//$'\n'/ }"
if [[ "$got" != "$want" ]]; then
  echo "expected exactly: ${want//$'\n'/ }" >&2
  exit 1
fi
