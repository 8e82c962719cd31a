#!/usr/bin/env bash
# Usage: screenshot.sh FILE.png
# Saves the whole test display ($DISPLAY, e.g. from with-testbed.sh) as PNG:
# for looking at windows, not for asserting pixels.
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 FILE.png" >&2
  exit 2
fi
if [[ -z "${DISPLAY:-}" ]]; then
  echo "screenshot: DISPLAY is not set" >&2
  exit 2
fi
mkdir -p "$(dirname "$1")"
import -display "$DISPLAY" -window root "$1"
