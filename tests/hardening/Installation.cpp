#include "tests/hardening/Installation.h"

#include <fstream>
#include <stdexcept>

namespace velmora::test {

std::string ConnectionsIni(const FbTestDatabase& db, const std::string& extra) {
    return "[Orvalis]\n" + extra +
           "DriverName=Interbase\n"
           "Database=" +
           db.Database() +
           "\n"
           "RoleName=RoleName\n"
           "User_Name=" +
           db.User() +
           "\n"
           "Password=" +
           db.Password() +
           "\n"
           "ServerCharSet=\n"
           "SQLDialect=3\n"
           "BlobSize=200\n"
           "CommitRetain=False\n"
           "WaitOnLocks=True\n"
           "ErrorResourceFile=\n"
           "LocaleCode=0000\n"
           "Interbase TransIsolation=ReadCommited\n"
           "Trim Char=False\n";
}

std::string DriversIni(const std::string& vendorLib) {
    return "[Installed Drivers]\n"
           "Interbase=1\n"
           "\n"
           "[Interbase]\n"
           "LibraryName=" +
           LocalPathOf(VELMORA_DRIVER_LIBRARY) +
           "\n"
           "GetDriverFunc=getSQLDriverINTERBASE\n"
           "VendorLib=" +
           vendorLib + "\n";
}

void WriteTextFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void WriteConnectionFiles(const std::string& folder, const FbTestDatabase& db,
                          const std::string& extra) {
    WriteTextFile(folder + "dbxconnections.ini", ConnectionsIni(db, extra));
    WriteTextFile(folder + "dbxdrivers.ini", DriversIni());
}

void FillHeads(FbTestDatabase& db, int count, int lines) {
    db.Execute(
        "execute block as declare i integer = 0; begin "
        "while (i < " +
        std::to_string(count) +
        ") do begin "
        "insert into VELMORA_M (HEAD_NO, HEAD_NAME) values "
        "(lpad(cast(:i + 1 as varchar(10)), 7, '0'), 'head ' || :i); "
        "i = i + 1; end end");
    for (int i = 0; i < lines; ++i)
        db.AddLine("0000001", std::to_string(i + 1), "line " + std::to_string(i + 1));
}

}  // namespace velmora::test
