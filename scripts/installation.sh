# shellcheck shell=bash
# Sourced, not run: writes the files an installation keeps beside the host
# executable, in the Windows text format (CRLF).
#   write_installation FOLDER HEAD_CODE DATABASE PASSWORD
# Velmora.ini names the head; dbxconnections.ini holds the connection
# "Orvalis" with DATABASE and PASSWORD; dbxdrivers.ini names our driver and
# the vendor client "gds32.dll".

crlf() { sed 's/$/\r/'; }

write_installation() {
  local folder="$1" code="$2" database="$3" password="$4"
  printf '[Head]\nProd_id=%s\n' "$code" | crlf >"$folder/Velmora.ini"
  crlf >"$folder/dbxconnections.ini" <<INI
[Orvalis]
DriverName=Interbase
Database=$database
RoleName=RoleName
User_Name=SYSDBA
Password=$password
ServerCharSet=
SQLDialect=3
BlobSize=200
CommitRetain=False
WaitOnLocks=True
ErrorResourceFile=
LocaleCode=0000
Interbase TransIsolation=ReadCommited
Trim Char=False
INI
  crlf >"$folder/dbxdrivers.ini" <<INI
[Installed Drivers]
Interbase=1

[Interbase]
LibraryName=dbexpint.dll
GetDriverFunc=getSQLDriverINTERBASE
VendorLib=gds32.dll
INI
}
