/*
 * Writes the two connection files into the test's own folder and makes connections that look
 * there, so a test reaches its own database.
 */
#include "tests/datasets/DatabaseFixture.h"

#include "tests/support/ConnectionFileText.h"

namespace velmora::test {

void WriteConnectionFiles(const TestFolder& folder, const FbTestDatabase& database) {
    WriteFile(folder.File("dbxconnections.ini"),
              ConnectionsFileText(database, "Interbase TransIsolation=ReadCommited\n"));
    WriteFile(folder.File("dbxdrivers.ini"),
              DriversFileText(DATASETS_DRIVER_PATH, FbClientLibrary()));
}

DatabaseTest::DatabaseTest() {
    WriteConnectionFiles(folder, database);
}

std::unique_ptr<db::TSQLConnection> DatabaseTest::NewConnection() const {
    auto c = std::make_unique<db::TSQLConnection>("SQLConnection1", folder.Path());
    c->ConnectionName = "Orvalis";
    c->DriverName = "Interbase";
    // The fixture's own connection is made before the constructor body writes the files, so the
    // settings must be read on connecting.
    c->LoadParamsOnConnect = true;
    c->LoginPrompt = false;
    return c;
}

}  // namespace velmora::test
