/*
 * Assembles the INI text that points a connection at a test database and its driver, returning
 * strings and leaving it to the caller to put them on disk.
 */
#include "tests/support/ConnectionFileText.h"

#include "tests/support/TestFolder.h"

namespace velmora::test {

std::string ConnectionsFileText(const FbTestDatabase& database, const std::string& extra,
                                const std::string& password) {
    // `extra` follows the last fixed setting directly, so its lines fall into the same section
    // unless it opens a new one.
    return "[Orvalis]\n"
           "DriverName=Interbase\n"
           "Database=" +
           database.Database() +
           "\n"
           "RoleName=RoleName\n"
           "User_Name=" +
           database.User() +
           "\n"
           "Password=" +
           (password.empty() ? database.Password() : password) +
           "\n"
           "ServerCharSet=\n"
           "SQLDialect=3\n"
           "BlobSize=200\n"
           "CommitRetain=False\n"
           "WaitOnLocks=True\n"
           "ErrorResourceFile=\n"
           "LocaleCode=0000\n"
           "Trim Char=False\n" +
           extra;
}

std::string DriversFileText(const std::string& driver_unix_path, const std::string& vendor_lib) {
    // Only the driver path goes through LocalPathOf; `vendor_lib` is written as given, so a bare
    // library name stays bare.
    return "[Interbase]\n"
           "LibraryName=" +
           LocalPathOf(driver_unix_path) +
           "\n"
           "GetDriverFunc=getSQLDriverINTERBASE\n"
           "VendorLib=" +
           vendor_lib + "\n";
}

}  // namespace velmora::test
