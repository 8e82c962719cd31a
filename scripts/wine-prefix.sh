#!/usr/bin/env bash
# Usage: wine-prefix.sh win64|win32 [DIR] [DPI]
# Makes the project's own Wine prefix for one architecture (default
# build/wine/<arch> in the source tree, build/wine/<arch>-dpi<DPI> for a
# screen DPI other than 96) and prints its path. DPI is the screen's
# pixels per inch (HKCU\Control Panel\Desktop\LogPixels; default 96): such
# a prefix is a copy of the architecture's own with that one setting, which
# takes a second where a fresh prefix takes twenty. A prefix keeps a stamp
# of the Wine packages it was made with; when the installed packages differ
# (for instance wine32 added later), a prefix made before can fail to load
# kernel32.dll, so it is made afresh. Safe to call from parallel tests: the
# check and the creation run under a lock.
set -euo pipefail

arch="${1:-}"
case "$arch" in
  win64 | win32) ;;
  *)
    echo "usage: $0 win64|win32 [DIR] [DPI]" >&2
    exit 2
    ;;
esac
dpi="${3:-96}"
if ! [[ "$dpi" =~ ^[1-9][0-9]*$ ]]; then
  echo "wine-prefix: DPI must be a whole number, not '$dpi'" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
default_prefix="$root/build/wine/$arch"
[[ "$dpi" != 96 ]] && default_prefix+="-dpi$dpi"
prefix="${2:-$default_prefix}"
mkdir -p "$(dirname "$prefix")"
prefix="$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")"

# What the prefix is made from: the Wine packages and the settings below
# (their version is part of the stamp, so that a change makes it afresh).
settings_version=3
installed_wine() {
  echo "settings $settings_version dpi $dpi"
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture} ${Version}\n' \
    'wine*' 'libwine*' 2>/dev/null | awk '$1 == "ii" { print $2, $3 }' | sort
}

exec 9>"$prefix.lock"
flock 9

want="$(installed_wine)"
stamp="$prefix/.velmora-wine-packages"
if [[ -f "$stamp" && -f "$prefix/system.reg" ]] && [[ "$(cat "$stamp")" == "$want" ]]; then
  echo "$prefix"
  exit 0
fi

# Made afresh: stop a server still serving the old prefix first.
if [[ -d "$prefix" ]]; then
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
fi
export WINEDEBUG=-all WINEARCH="$arch"
# wineboot needs no display; unset it so a stale one cannot stall it, and
# keep the Mono and Gecko installers from asking.
unset DISPLAY
export WINEDLLOVERRIDES="mscoree,mshtml="
if [[ "$dpi" != 96 ]]; then
  # The Wine server saves a registry file whole (written aside, then
  # renamed), so the copy is sound while programs run in the base prefix.
  base="$("$0" "$arch")"
  cp -a "$base" "$prefix"
  rm -f "$stamp"
  export WINEPREFIX="$prefix"
  if ! wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >"$prefix.log" 2>&1; then
    echo "wine-prefix: could not set the DPI of $prefix, see $prefix.log" >&2
    exit 1
  fi
else
  mkdir -p "$prefix"
  export WINEPREFIX="$prefix"
  if ! wine wineboot -i >"$prefix.log" 2>&1; then
    echo "wine-prefix: wineboot failed for $prefix, see $prefix.log" >&2
    exit 1
  fi
  # The test display has no window manager. Windows Wine leaves to one would
  # make every hide wait two seconds for a withdrawal that never comes; Wine
  # manages them itself instead (position, focus), as the tests expect.
  # A program that crashes ends at once with its backtrace on standard error,
  # instead of Wine's crash dialog waiting for a click nobody gives.
  if ! wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >>"$prefix.log" 2>&1 ||
    ! wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      >>"$prefix.log" 2>&1; then
    echo "wine-prefix: could not set up $prefix, see $prefix.log" >&2
    exit 1
  fi
fi
wineserver -w
echo "$want" >"$stamp"
echo "$prefix"
