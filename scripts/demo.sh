#!/usr/bin/env bash
# Usage: sudo bash scripts/demo.sh
# The main job: sets up the machine, builds the Windows module, makes an
# installation of it beside the demo host in build/demo (Velmora.dll, the
# driver, Velmora.ini, the connection files and an embedded database with
# sample heads and lines in Traditional Chinese) and runs the demo host
# under Wine, which opens the maintenance dialog.
#
# With a usable $DISPLAY the dialog stays open until you close it (then the
# host shows what GetCurID returned). Without one, the demo runs on its own
# Xvfb display, saves a screenshot to build/screenshots/demo.png, closes the
# dialog after VELMORA_DEMO_SECONDS (default 15) and prints what GetCurID
# returned. VELMORA_DEMO_DPI=144 (120, 192) runs a DPI-aware host on a screen
# of that DPI instead (its own Wine prefix; screenshot demo-dpi144.png).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cores="$(nproc)"
jobs="${VELMORA_JOBS:-$((cores < 6 ? cores : 6))}"
build="$root/build/win64"
demo="$root/build/demo"

bash "$here/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$jobs" --target Velmora VelmoraHost dbexpint velmora_bridge

rm -rf "$demo"
mkdir -p "$demo" "$root/build/screenshots"
# The vendor client sits beside the host as an installation would have it;
# here it is the Winelib bridge to the native client library.
cp "$build/plugin/Velmora.dll" "$build/driver/dbexpint.dll" "$build/bridge/gds32.dll" \
  "$build/host/VelmoraHost.exe" "$demo/"

# The database: the project's schema and the sample data, the data's text
# converted to code page 950 as the users' systems store it.
database="$demo/velmora-demo.fdb"
password="$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
{
  echo "set sql dialect 3;"
  echo "create database '$database' page_size 8192 default character set NONE;"
  cat "$root/schema/velmora.sql"
  echo
  iconv -f UTF-8 -t CP950 "$root/schema/demo-data.sql"
} >"$demo/create.sql"
isql-fb -q -user SYSDBA -i "$demo/create.sql" >/dev/null
rm "$demo/create.sql"

# The installation's files beside the host executable. The embedded engine
# does not check the password; it is made afresh for each demo so that none
# is written into the project.
# shellcheck source=scripts/installation.sh
source "$here/installation.sh"
write_installation "$demo" TPE01 "$database" "$password"

dpi="${VELMORA_DEMO_DPI:-96}"
host_args=()
screenshot="$root/build/screenshots/demo.png"
if [[ "$dpi" != 96 ]]; then
  export VELMORA_WINE_DPI="$dpi"
  host_args=(--dpi-aware)
  screenshot="$root/build/screenshots/demo-dpi$dpi.png"
fi
run_host() {
  "$here/wine-run.sh" --arch=win64 --build="$build" "$demo/VelmoraHost.exe" "${host_args[@]}" "$@"
}

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  echo "demo: opening the dialog on $DISPLAY (close it to return to the host)"
  run_host --open
else
  seconds="${VELMORA_DEMO_SECONDS:-15}"
  echo "demo: no display; running on a virtual one for $seconds s"
  "$here/with-testbed.sh" bash -c "
    $(declare -f run_host)
    $(declare -p host_args)
    here='$here' build='$build' demo='$demo'
    run_host --open --close-after '$seconds' | iconv -f CP950 -t UTF-8 &
    sleep $((seconds * 2 / 3))
    '$here/screenshot.sh' '$screenshot'
    wait
  "
  echo "demo: screenshot of the dialog: $screenshot"
fi
