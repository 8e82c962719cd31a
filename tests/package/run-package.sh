#!/usr/bin/env bash
# Usage: run-package.sh BUILD_DIR ARCH VERSION MINGW_CC
# A store's installation made from the package alone: packs this build as
# CPack makes it (Velmora-VERSION-ARCH.zip), checks the files it holds and
# that both import libraries link, unpacks it into an empty folder, adds only
# a database (on the test bed's Firebird server) and the vendor client (under
# Wine, the bridge), fills in the sample files and runs the package's
# checking host, which opens the dialog and closes it. Nothing of the build
# is on the DLL search path.
#
# Needs the test bed's server (the VELMORA_FB_SERVER_* variables of
# scripts/with-testbed.sh); without it it skips (exit 77), or fails under
# VELMORA_REQUIRE_SERVER=1.
set -euo pipefail

build="$1" arch="$2" version="$3" mingw_cc="$4"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
code=PKG01

# shellcheck source=tests/support/server-database.sh
source "$root/tests/support/server-database.sh"
server_database run "$build/tests/package" <<SQL
insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('$code', 'one line');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('$code', '01', 'first');
SQL
fail() {
  echo "run-package: $*" >&2
  exit 1
}

# ---- the package and what it holds
cpack --config "$build/CPackConfig.cmake" -B "$folder/out" >/dev/null
zip="$folder/out/Velmora-$version-$arch.zip"
[[ -f "$zip" ]] || fail "cpack made no $(basename "$zip")"
mkdir "$folder/unpacked"
(cd "$folder/unpacked" && cmake -E tar xf "$zip")
package="$folder/unpacked/Velmora-$version-$arch"
expected="DEPLOY.md
LICENSE
bin/Velmora.dll
bin/Velmora.ini
bin/dbexpint.dll
bin/dbxconnections.ini
bin/dbxdrivers.ini
sdk/include/VelmoraHost.h
sdk/lib/Velmora.lib
sdk/lib/libVelmora.dll.a
tools/VelmoraCheck.exe
tools/VelmoraHost.exe"
held="$(cd "$package" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[[ "$held" == "$(echo "$expected" | LC_ALL=C sort)" ]] ||
  fail "the package holds other files than it should:
$(diff <(echo "$expected" | LC_ALL=C sort) <(echo "$held") || true)"
echo "$(basename "$zip") holds: ${held//$'\n'/ }"
cmp -s "$package/LICENSE" "$root/LICENSE" || fail "the package's LICENSE is not the project's"

# ---- both import libraries link a host that imports the two functions
imports_of() {
  objdump -p "$1" | sed -n '/DLL Name: Velmora.dll/,/^$/p' | grep -Eo '(ShowDlg|GetCurID)\b' | sort -u |
    paste -sd ' '
}
if [[ "$arch" == win32 ]]; then target=i686-pc-windows-msvc; else target=x86_64-pc-windows-msvc; fi
"$mingw_cc" -I"$package/sdk/include" -nostdlib -shared -o "$folder/mingw-probe.dll" \
  "$root/tests/package/ImportProbe.c" "$package/sdk/lib/libVelmora.dll.a"
[[ "$(imports_of "$folder/mingw-probe.dll")" == "GetCurID ShowDlg" ]] ||
  fail "the MinGW import library does not import ShowDlg and GetCurID by name"
clang --target="$target" -ffreestanding -c -I"$package/sdk/include" \
  -o "$folder/coff-probe.obj" "$root/tests/package/ImportProbe.c"
lld-link /nologo /dll /noentry /nodefaultlib /out:"$folder/coff-probe.dll" "$folder/coff-probe.obj" \
  "$package/sdk/lib/Velmora.lib"
[[ "$(imports_of "$folder/coff-probe.dll")" == "GetCurID ShowDlg" ]] ||
  fail "the COFF import library does not import ShowDlg and GetCurID by name"
echo "both import libraries link, importing ShowDlg and GetCurID from Velmora.dll"

# ---- an installation of the package alone
store="$folder/store"
mkdir "$store"
cp "$package"/bin/* "$package/tools/VelmoraHost.exe" "$build/bridge/gds32.dll" "$store/"
# shellcheck source=scripts/installation.sh
source "$root/scripts/installation.sh"
fill_installation "$store" "$code" "$database" "$VELMORA_FB_SERVER_PASSWORD"

unset WINEPATH VELMORA_BUILD_DIR
output="$("$root/scripts/wine-run.sh" --arch="$arch" "$store/VelmoraHost.exe" --open --close-after 5 |
  tr -d '\r')"
echo "$output"
[[ "$output" == *"ShowDlg returned 0; GetCurID = \"$code\""* ]] ||
  fail "the dialog did not run from the package"
