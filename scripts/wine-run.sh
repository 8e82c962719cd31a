#!/usr/bin/env bash
# Usage: wine-run.sh [--arch=win64|win32] [--build=DIR] EXE [ARGS...]
# Runs a PE program under Wine the way the project's tests and demo run:
# the project's prefix, code page 950, no Wine debug output, and the build's
# Winelib bridge (DIR/bridge, where gds32.dll lands) on the DLL search path.
# CMake uses it as the cross-compiling emulator, so ctest runs PE tests
# through it. Exits with the program's exit code.
#
# Environment:
#   DISPLAY              required (scripts/with-testbed.sh provides one)
#   VELMORA_WINEPREFIX   prefix to use instead of build/wine/<arch>
#   VELMORA_WINE_DPI     the screen DPI of the prefix (default 96; others get
#                        prefixes of their own, build/wine/<arch>-dpi<DPI>)
#   VELMORA_WINE_ARCH    like --arch; default: read from the EXE's header
#   VELMORA_BUILD_DIR    like --build
#   WINEPATH             kept, after the bridge folder
#   VELMORA_WINESERVER_LINGER  seconds the prefix's Wine server stays up after
#                        its last program (default 30; test.sh stops it)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
arch="${VELMORA_WINE_ARCH:-}"
build="${VELMORA_BUILD_DIR:-}"
while (($#)); do
  case "$1" in
    --arch=*) arch="${1#--arch=}" ;;
    --build=*) build="${1#--build=}" ;;
    --) shift; break ;;
    *) break ;;
  esac
  shift
done
if (($# < 1)); then
  echo "usage: $0 [--arch=win64|win32] [--build=DIR] EXE [ARGS...]" >&2
  exit 2
fi
exe="$1"
shift

if [[ -z "${DISPLAY:-}" ]]; then
  echo "wine-run: DISPLAY is not set; run under scripts/with-testbed.sh (starts Xvfb)" >&2
  exit 2
fi

# The machine field of the PE header: 0x8664 is x86_64, 0x14c is i386.
pe_arch() {
  local offset machine
  offset=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  machine=$(od -An -t x2 -j $((offset + 4)) -N 2 "$1" | tr -d ' ')
  case "$machine" in
    8664) echo win64 ;;
    014c) echo win32 ;;
    *) return 1 ;;
  esac
}
if [[ -z "$arch" ]]; then
  arch="$(pe_arch "$exe")" || {
    echo "wine-run: $exe is not a PE program" >&2
    exit 2
  }
fi

dpi="${VELMORA_WINE_DPI:-96}"
prefix="$("$here/wine-prefix.sh" "$arch" "${VELMORA_WINEPREFIX:-}" "$dpi")"

export WINEPREFIX="$prefix" WINEDEBUG=-all
export LANG=zh_TW.UTF-8 LC_ALL=zh_TW.UTF-8
export WINEARCH="$arch"
# Wine 8 loads a Winelib DLL that has no placeholder in system32 only from
# the search path (WINEPATH extends PATH), not from WINEDLLPATH.
if [[ -n "$build" ]]; then
  bridge="$(cd "$build" && pwd)/bridge"
  case ";${WINEPATH:-};" in
    *";$bridge;"*) ;;
    *) export WINEPATH="$bridge${WINEPATH:+;$WINEPATH}" ;;
  esac
fi
# Mono and Gecko are not installed and not needed.
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

# The prefix's session (Wine server, services, desktop window) is started
# here with no output attached: a program that started it itself would hand
# its output pipe on to those processes, and ctest would wait for that pipe
# until the session ends. The desktop belongs to one X display: a session
# left from another display, or from an earlier test bed that had the same
# display number, is ended first.
start_session() {
  local linger="${VELMORA_WINESERVER_LINGER:-30}" record="$prefix.session-display"
  local display="$DISPLAY ${VELMORA_TESTBED_RUN:-}"
  if ! wineserver -p"$linger"; then
    [[ "$(cat "$record" 2>/dev/null)" == "$display" ]] && return 0
    wineserver -k || true
    wineserver -w
    wineserver -p"$linger"
  fi
  echo "$display" >"$record"
  wine cmd /c exit || true
}
exec 8>"$prefix.session.lock"
flock 8
start_session 8>&- </dev/null >>"$prefix.session.log" 2>&1
exec 8>&-

# exec: a ctest time-out then stops the program itself.
exec wine "$exe" "$@"
