#!/usr/bin/env bash
# Usage: scripts/with-testbed.sh scripts/bench.sh --goals
# The goals table (see scripts/bench.sh): builds the goals programs of both
# Windows builds, runs every measure, writes build/bench/goals.md and exits
# 0 only when every goal is met.
# VELMORA_GOAL_BASE: the source tree of a base to compare with, its
# build/win64 and build/win32 holding its Velmora and dbexpint: every open
# is then timed with the base's too, in turns, and the comparison printed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
jobs="${VELMORA_JOBS:-2}"
runs="${VELMORA_GOAL_RUNS:-11}"
out="$root/build/bench"
mkdir -p "$out"
rows="$out/goals.rows"
: >"$rows"
log="$out/goals.log"
: >"$log"
base="${VELMORA_GOAL_BASE:-}"

declare -A toolchain=([win64]=cmake/mingw-x86_64.cmake [win32]=cmake/mingw-i686.cmake)
for arch in win64 win32; do
  cmake -S "$root" -B "$root/build/$arch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/${toolchain[$arch]}" >/dev/null
  cmake --build "$root/build/$arch" -j "$jobs" \
    --target goals_benchmark data_benchmark Velmora dbexpint velmora_bridge >>"$log"
done

# One measure: its goal lines go to the table; a failure is a goal not met.
measure() {
  local arch="$1" what="$2"
  shift 2
  echo "bench: $arch $what $*" >&2
  if ! VELMORA_GOAL_BASE="${base:+$base/build/$arch}" \
    "$here/wine-run.sh" --arch="$arch" --build="$root/build/$arch" "$@" >>"$rows" 2>>"$log"; then
    echo "| $arch $what: failed (see build/bench/goals.log) | | | | | NO |" >>"$rows"
  fi
}

goals="$root/build/win64/benchmarks/goals/goals_benchmark.exe"
goals32="$root/build/win32/benchmarks/goals/goals_benchmark.exe"
measure win64 open "$goals" open embedded "$runs"
measure win32 open "$goals32" open server "$runs"
measure win64 keys "$goals" keys 200
measure win64 messages "$goals" messages
measure win64 connect "$goals" connect $((runs * 4 + 1))
measure win64 memory "$goals" memory 1000000
measure win64 write "$root/build/win64/benchmarks/data_benchmark.exe" write $((runs * 8 + 1))
measure win32 write "$root/build/win32/benchmarks/data_benchmark.exe" write $((runs * 8 + 1))

{
  echo "| measure | Velmora | baseline | ratio | goal | met |"
  echo "|---|---:|---:|---:|---|---|"
  # The Windows programs end their lines with CR LF.
  tr -d '\r' <"$rows" | grep '^|'
} >"$out/goals.md"
cat "$out/goals.md"
if [[ -n "$base" ]]; then
  grep '^base:' "$log" | tr -d '\r' >&2 || true
fi
if grep -q '| NO |$' "$out/goals.md"; then
  echo "bench: some goals are not met" >&2
  exit 1
fi
echo "bench: every goal is met" >&2
