#!/usr/bin/env bash
# Usage: run-host32.sh BUILD_DIR HOST_EXE VELMORA_DLL DRIVER_DLL BRIDGE_DLL
# Makes an installation for the 32-bit C host in a fresh folder: the host,
# Velmora.dll, the driver and the vendor client (the Wine bridge) side by
# side, Velmora.ini naming a head that has lines, and the connection files
# whose "Orvalis" opens a fresh database on the local Firebird server (the
# 32-bit client has no embedded engine). Runs the host under Wine, then
# drops the database and removes the folder.
#
# Needs VELMORA_FB_SERVER_PASSWORD and VELMORA_FB_SERVER_DBDIR
# (scripts/with-testbed.sh); without them it skips (exit 77), or fails under
# VELMORA_REQUIRE_SERVER=1.
set -euo pipefail

build="$1"
host_exe="$2"
shift 2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
code=H32

if [[ -z "${VELMORA_FB_SERVER_PASSWORD:-}" || -z "${VELMORA_FB_SERVER_DBDIR:-}" ]]; then
  echo "run-host32: no Firebird server (run under scripts/with-testbed.sh)" >&2
  [[ "${VELMORA_REQUIRE_SERVER:-0}" == 1 ]] && exit 1
  exit 77
fi
# isql-fb reads the credentials from the environment, not the command line.
export ISC_USER=SYSDBA ISC_PASSWORD="$VELMORA_FB_SERVER_PASSWORD"

folder="$(mktemp -d "$build/tests/host32/install.XXXXXX")"
database="localhost:$VELMORA_FB_SERVER_DBDIR/$(basename "$folder").fdb"
clean_up() {
  echo "connect '$database'; drop database;" | isql-fb -q >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap clean_up EXIT

{
  echo "set sql dialect 3;"
  echo "create database '$database' page_size 8192 default character set NONE;"
  cat "$root/schema/velmora.sql"
  echo
  echo "insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('OTHER', 'no lines');"
  echo "insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('$code', 'two lines');"
  echo "insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('$code', '01', 'first');"
  echo "insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('$code', '02', 'second');"
  echo "commit;"
} | isql-fb -q -bail >/dev/null

cp "$host_exe" "$@" "$folder/"
# shellcheck source=scripts/installation.sh
source "$root/scripts/installation.sh"
write_installation "$folder" "$code" "$database" "$VELMORA_FB_SERVER_PASSWORD"

"$root/scripts/wine-run.sh" --arch=win32 --build="$build" "$folder/$(basename "$host_exe")" "$code"
