#!/usr/bin/env bash
# Usage: check-debug-split.sh OBJDUMP LIBRARY...
# Each shipped library is stripped of its debug information, which lies in
# LIBRARY.debug beside it, named by the library's debug link.
set -euo pipefail
objdump="$1"
shift
status=0
for library in "$@"; do
  name="$(basename "$library")"
  sections="$("$objdump" -h "$library")"
  if grep -q '\.debug_' <<<"$sections"; then
    echo "$name: still carries debug sections" >&2
    status=1
  fi
  if ! "$objdump" -s -j .gnu_debuglink "$library" 2>/dev/null | grep -q "Contents"; then
    echo "$name: no debug link" >&2
    status=1
  fi
  if ! "$objdump" -h "$library.debug" 2>/dev/null | grep -q '\.debug_info'; then
    echo "$name: no debug information in $name.debug" >&2
    status=1
  fi
done
((status == 0)) && echo "stripped, with the debug information beside: $*"
exit "$status"
