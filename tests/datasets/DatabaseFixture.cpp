#include "tests/datasets/DatabaseFixture.h"

#include <fstream>
#include <stdexcept>

namespace velmora::test {
namespace {

void Write(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string DriverLibrary() {
#ifdef _WIN32
    std::string path = "Z:" DATASETS_DRIVER_PATH;  // the build's Unix path, through drive Z:
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
#else
    return DATASETS_DRIVER_PATH;
#endif
}

}  // namespace

void WriteConnectionFiles(const TestFolder& folder, const FbTestDatabase& database) {
    Write(folder.File("dbxconnections.ini"),
          "[Orvalis]\n"
          "DriverName=Interbase\n"
          "Database=" +
              database.Database() +
              "\n"
              "RoleName=RoleName\n"
              "User_Name=" +
              database.User() +
              "\n"
              "Password=" +
              database.Password() +
              "\n"
              "ServerCharSet=\n"
              "SQLDialect=3\n"
              "BlobSize=200\n"
              "CommitRetain=False\n"
              "WaitOnLocks=True\n"
              "ErrorResourceFile=\n"
              "LocaleCode=0000\n"
              "Interbase TransIsolation=ReadCommited\n"
              "Trim Char=False\n");
    Write(folder.File("dbxdrivers.ini"),
          "[Interbase]\n"
          "LibraryName=" +
              DriverLibrary() +
              "\n"
              "GetDriverFunc=getSQLDriverINTERBASE\n"
              "VendorLib=" +
              std::string(FbClientLibrary()) + "\n");
}

DatabaseTest::DatabaseTest() {
    WriteConnectionFiles(folder, database);
}

std::unique_ptr<db::TSQLConnection> DatabaseTest::NewConnection() const {
    auto c = std::make_unique<db::TSQLConnection>("SQLConnection1", folder.Path());
    c->ConnectionName = "Orvalis";
    c->DriverName = "Interbase";
    c->LoadParamsOnConnect = true;
    c->LoginPrompt = false;
    return c;
}

}  // namespace velmora::test
