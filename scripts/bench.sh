#!/usr/bin/env bash
# Usage: scripts/with-testbed.sh scripts/bench.sh [RUNS] [LONG_RUNS]
#        scripts/with-testbed.sh scripts/bench.sh --goals
# The figures of the README's performance table: builds the benchmark
# programs (natively without sanitizers, and the Windows build) and runs
#   data_benchmark    natively and under Wine (head chain open, write-through)
#   dialog_benchmark  under Wine: open to first paint, then the long run
# RUNS (default 5) runs per figure, medians; LONG_RUNS (default 500) dialog
# runs in one host process. Needs the test bed (display and server).
#
# --goals: every measure against its fair baseline in the same run (the
# bare Win32 program, the bare client API), under Wine on both
# architectures; prints one table (measure, Velmora, baseline, ratio, goal,
# met), writes it to build/bench/goals.md and exits 0 only when every goal
# is met. About 10 minutes on 2 cores. VELMORA_GOAL_RUNS (default 11) runs
# per timed figure, medians.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
runs="${1:-5}"
long_runs="${2:-500}"
jobs="${VELMORA_JOBS:-6}"
native="$root/build/bench-native"
win64="$root/build/win64"

if [[ "${1:-}" == --goals ]]; then
  exec "$here/bench-goals.sh"
fi

cmake -S "$root" -B "$native" -G Ninja -DVELMORA_SANITIZE=OFF >/dev/null
cmake --build "$native" -j "$jobs" --target data_benchmark
cmake -S "$root" -B "$win64" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$win64" -j "$jobs" --target data_benchmark dialog_benchmark Velmora dbexpint velmora_bridge

wine_run() {
  WINEPATH="$win64/bridge" "$here/wine-run.sh" --arch=win64 --build="$win64" "$@"
}

echo "| work | where | database | Velmora ms | bare API ms | ratio |"
echo "|---|---|---|---:|---:|---:|"
"$native/benchmarks/data_benchmark" "$runs"
wine_run "$win64/benchmarks/data_benchmark.exe" "$runs"
wine_run "$win64/benchmarks/dialog/dialog_benchmark.exe" paint "$runs"
echo
wine_run "$win64/benchmarks/dialog/dialog_benchmark.exe" longrun "$long_runs"
