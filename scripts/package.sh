#!/usr/bin/env bash
# Usage: bash scripts/package.sh
# Builds the two Windows builds as scripts/test.sh does (build/win64 and
# build/win32, Release) and packs each as a store installs it:
#   build/packages/Velmora-<version>-win64.zip   for 64-bit hosts
#   build/packages/Velmora-<version>-win32.zip   for 32-bit hosts
# What each holds, and where it goes, is in DEPLOY.md. Installs what is
# missing first (scripts/setup.sh, which needs root then).
#
# Environment: VELMORA_JOBS  build parallelism (default: cores, at most 6)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores="$(nproc)"
jobs="${VELMORA_JOBS:-$((cores < 6 ? cores : 6))}"
declare -A toolchain=([win64]=cmake/mingw-x86_64.cmake [win32]=cmake/mingw-i686.cmake)

bash "$root/scripts/setup.sh"
for arch in win64 win32; do
  build="$root/build/$arch"
  echo "==== $arch"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/${toolchain[$arch]}" >/dev/null
  cmake --build "$build" -j "$jobs"
  cpack --config "$build/CPackConfig.cmake" -B "$root/build/packages"
done
ls -l "$root"/build/packages/Velmora-*.zip
