#include "data/ConnectionSettings.h"

namespace data {

void ApplyConnectionSettings(db::TSQLConnection& connection) {
    connection.ConnectionName = "Orvalis";
    connection.DriverName = "Interbase";
    connection.LibraryName = "dbexpint.dll";
    connection.GetDriverFunc = "getSQLDriverINTERBASE";
    connection.VendorLib = "gds32.dll";
    connection.LoadParamsOnConnect = true;
    connection.LoginPrompt = false;
    connection.KeepConnection = true;
    // The definition's list holds neither the database nor the password;
    // the first connect replaces it with the connections file's section.
    connection.Params = {"DriverName=Interbase",
                         "RoleName=RoleName",
                         "User_Name=SYSDBA",
                         "ServerCharSet=",
                         "SQLDialect=3",
                         "BlobSize=200",
                         "CommitRetain=False",
                         "WaitOnLocks=True",
                         "ErrorResourceFile=",
                         "LocaleCode=0000",
                         "Interbase TransIsolation=ReadCommited",
                         "Trim Char=False"};
}

}  // namespace data
