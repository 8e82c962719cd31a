#!/usr/bin/env bash
# Usage: sudo bash scripts/demo.sh
# Will open the maintenance dialog from the demo host under Wine, on an
# embedded database with sample data. Until the demo host exists, it sets up
# the machine and builds the Windows module, then says so and fails.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cores="$(nproc)"
jobs="${VELMORA_JOBS:-$((cores < 6 ? cores : 6))}"

bash "$here/setup.sh"
cmake -S "$root" -B "$root/build/win64" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$root/build/win64" -j "$jobs"

echo "demo: the demo host is not built yet; there is no dialog to open." >&2
exit 1
