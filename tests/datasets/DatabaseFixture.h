// A fresh database with the system's tables (embedded, or over the server in
// 32-bit builds), the two connection files that name it (our driver library,
// the platform's client library) in a folder of their own, and a connection
// that finds them there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/SQLConnection.h"
#include "tests/support/FbTestDatabase.h"
#include "tests/support/TestFolder.h"

namespace velmora::test {

// Writes dbxconnections.ini (section "Orvalis") and dbxdrivers.ini
// (section "Interbase") into `folder` for `database`.
void WriteConnectionFiles(const TestFolder& folder, const FbTestDatabase& database);

class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest();

    // A connection of its own to the same database (another user).
    std::unique_ptr<db::TSQLConnection> NewConnection() const;

    FbTestDatabase database;
    TestFolder folder;
    std::unique_ptr<db::TSQLConnection> connection = NewConnection();
};

}  // namespace velmora::test
