#include "tests/connection/ConnectionFiles.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace velmora::test {

void ConnectionFiles::Write(const std::string& name, const std::string& content) const {
    std::ofstream out(folder_.File(name), std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + folder_.File(name));
}

void ConnectionFiles::WriteConnections(const std::string& content) const {
    Write("dbxconnections.ini", content);
}

void ConnectionFiles::WriteDrivers(const std::string& content) const {
    Write("dbxdrivers.ini", content);
}

std::unique_ptr<db::TSQLConnection> ConnectionFiles::NewConnection() const {
    auto c = std::make_unique<db::TSQLConnection>("SQLConnection1", folder_.Path());
    c->ConnectionName = "Orvalis";
    c->DriverName = "Interbase";
    c->GetDriverFunc = "getSQLDriverINTERBASE";
    c->LibraryName = "dbexpint.dll";
    c->VendorLib = "gds32.dll";
    c->LoadParamsOnConnect = true;
    c->LoginPrompt = false;
    c->Params = {"DriverName=Interbase",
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
    return c;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace velmora::test
