#!/usr/bin/env bash
# Usage: run-host32.sh BUILD_DIR HOST_EXE VELMORA_DLL DRIVER_DLL BRIDGE_DLL
# Makes an installation for the 32-bit C host in a fresh folder: the host,
# Velmora.dll, the driver and the vendor client (the Wine bridge) side by
# side, Velmora.ini naming a head that has lines, and the connection files
# whose "Orvalis" opens a fresh database on the test bed's Firebird server (the
# 32-bit client has no embedded engine). Runs the host under Wine, then
# drops the database and removes the folder.
#
# Needs the test bed's server (the VELMORA_FB_SERVER_* variables of
# scripts/with-testbed.sh); without it it skips (exit 77), or fails under
# VELMORA_REQUIRE_SERVER=1.
set -euo pipefail

build="$1"
host_exe="$2"
shift 2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
code=H32

# shellcheck source=tests/support/server-database.sh
source "$root/tests/support/server-database.sh"
server_database install "$build/tests/host32" <<SQL
insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('OTHER', 'no lines');
insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('$code', 'two lines');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('$code', '01', 'first');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('$code', '02', 'second');
SQL

cp "$host_exe" "$@" "$folder/"
# shellcheck source=scripts/installation.sh
source "$root/scripts/installation.sh"
write_installation "$folder" "$code" "$database" "$VELMORA_FB_SERVER_PASSWORD"

"$root/scripts/wine-run.sh" --arch=win32 --build="$build" "$folder/$(basename "$host_exe")" "$code"
