#!/usr/bin/env bash
# Usage: sudo bash scripts/test.sh
# The whole test run of a fresh machine: installs what is missing
# (scripts/setup.sh), builds native (build/native), win64 (build/win64) and
# win32 (build/win32), then runs the native and the Wine tests on a test bed
# of their own (scripts/with-testbed.sh: Xvfb + Firebird server) and prints a
# summary. Exits non-zero when anything fails.
#
# Environment:
#   VELMORA_JOBS             build and test parallelism (default: cores, at most 6)
#   VELMORA_REQUIRE_SERVER   1 (default): tests that need the Firebird server
#                            fail instead of skipping when it is missing
#   VELMORA_TEST_TIMEOUT     seconds a test program may run (default 600)
#   VELMORA_WIN32_TESTS      0: run only the win32 build's PE checks, not its
#                            Wine tests (default 1: both architectures)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cores="$(nproc)"
jobs="${VELMORA_JOBS:-$((cores < 6 ? cores : 6))}"
timeout="${VELMORA_TEST_TIMEOUT:-600}"
export VELMORA_REQUIRE_SERVER="${VELMORA_REQUIRE_SERVER:-1}"
export VELMORA_SCREENSHOT_DIR="$root/build/screenshots"

# Suites: build folder, toolchain (none: native), what ctest runs there.
suites=(native win64 win32)
declare -A toolchain=([native]="" [win64]=cmake/mingw-x86_64.cmake [win32]=cmake/mingw-i686.cmake)
# What each suite runs, and its architecture as the summary names it.
declare -A ctest_args=([native]="" [win64]="" [win32]="")
[[ "${VELMORA_WIN32_TESTS:-1}" == 0 ]] && ctest_args[win32]="-L build"
declare -A machine=([native]="x86_64 native" [win64]="x86_64 Wine" [win32]="i686 Wine")

# ---- inside the test bed ---------------------------------------------------

# Runs the tests of the suites named (those that built).
run_tests() {
  local suite status=0 start
  declare -A result seconds failed
  mkdir -p "$VELMORA_SCREENSHOT_DIR"
  for suite in "$@"; do
    start=$SECONDS
    echo "==== ctest: $suite"
    # shellcheck disable=SC2086 # ctest_args holds separate words
    if ctest --test-dir "$root/build/$suite" -j "$jobs" --timeout "$timeout" \
      --output-on-failure ${ctest_args[$suite]}; then
      result[$suite]=passed
    else
      result[$suite]=FAILED
      status=1
      # ctest's own list of this run's failures, "N:name" per line.
      failed[$suite]="$(cut -d: -f2- "$root/build/$suite/Testing/Temporary/LastTestsFailed.log" \
        2>/dev/null | paste -sd ' ')"
    fi
    seconds[$suite]=$((SECONDS - start))
  done
  "$here/screenshot.sh" "$VELMORA_SCREENSHOT_DIR/test-run-end.png" || true
  # The Wine sessions that wine-run.sh started (kept up between programs).
  for prefix in "win64 96" "win32 96" "win64 120" "win64 144" "win64 192"; do
    # shellcheck disable=SC2086 # architecture and DPI
    WINEPREFIX="$("$here/wine-prefix.sh" ${prefix% *} "" ${prefix#* })" wineserver -k 2>/dev/null || true
  done
  echo "==== summary"
  for suite in "$@"; do
    printf '  %-7s %-16s %-7s %4ss  %s\n' "$suite" "(${machine[$suite]})" "${result[$suite]}" \
      "${seconds[$suite]}" "${ctest_args[$suite]:-all tests}"
    if [[ -n "${failed[$suite]:-}" ]]; then
      echo "          failed on ${machine[$suite]}: ${failed[$suite]}"
    fi
  done
  return "$status"
}

if [[ "${1:-}" == --inside-testbed ]]; then
  shift
  run_tests "$@"
  exit
fi

# ---- set-up and builds -----------------------------------------------------

total=$SECONDS
start=$SECONDS
bash "$here/setup.sh"
setup_seconds=$((SECONDS - start))

# A suite that does not build is reported and the others still run.
start=$SECONDS
built=()
broken=()
for suite in "${suites[@]}"; do
  echo "==== build: $suite"
  # Warnings in our code fail the build here.
  args=(-S "$root" -B "$root/build/$suite" -G Ninja -DVELMORA_WERROR=ON)
  [[ -n "${toolchain[$suite]}" ]] && args+=("-DCMAKE_TOOLCHAIN_FILE=$root/${toolchain[$suite]}")
  if cmake "${args[@]}" >/dev/null && cmake --build "$root/build/$suite" -j "$jobs"; then
    built+=("$suite")
  else
    broken+=("$suite")
  fi
done
build_seconds=$((SECONDS - start))

start=$SECONDS
status=0
if ((${#built[@]})); then
  "$here/with-testbed.sh" bash "$here/test.sh" --inside-testbed "${built[@]}" || status=$?
fi
for suite in "${broken[@]}"; do
  printf '  %-7s %-16s %s\n' "$suite" "(${machine[$suite]})" "BUILD FAILED"
  status=1
done
echo "  set-up ${setup_seconds}s, builds ${build_seconds}s, tests $((SECONDS - start))s," \
  "total $((SECONDS - total))s"
if ((status)); then
  echo "test.sh: FAILED"
else
  echo "test.sh: all passed"
fi
exit "$status"
