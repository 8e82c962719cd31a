// Failures that reach the user: each has its status and a clear text, and
// the password never appears in one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DriverFixture.h"

namespace dbxtest {
namespace {

using ErrorTest = DriverTest;

const char kSecret[] = "S3cret-Pa55";

TEST_F(ErrorTest, MissingDatabaseNamesTheFile) {
    Connection db(driver_);
    const std::string missing = ScratchPath("no-such-database.fdb");
    const Outcome connected = db.Connect(missing, "SYSDBA", kSecret);
    EXPECT_EQ(connected.status, DBX_ERR_DATABASE);
    EXPECT_NE(connected.text.find("no-such-database.fdb"), std::string::npos) << connected.text;
    EXPECT_EQ(connected.text.find(kSecret), std::string::npos);
}

TEST_F(ErrorTest, TooLongLoginValuesAreRefusedWithoutShowingThem) {
    const std::string long_password(300, 'p');
    Connection db(driver_);
    const Outcome connected = db.Connect(database_.Path(), "SYSDBA", long_password);
    EXPECT_EQ(connected.status, DBX_ERR_VALUE_TOO_LONG);
    EXPECT_EQ(connected.text, "The password is longer than 255 bytes");

    Connection role(driver_);
    ASSERT_TRUE(role.Set(DBX_OPT_ROLE_NAME, std::string(256, 'r')).Ok());
    EXPECT_EQ(role.Connect(database_.Path()).status, DBX_ERR_VALUE_TOO_LONG);
}

// A wrong password is only checked by a server; the test bed provides one.
TEST_F(ErrorTest, WrongPasswordOnTheServer) {
    const char* password = std::getenv("VELMORA_FB_SERVER_PASSWORD");
    const char* folder = std::getenv("VELMORA_FB_SERVER_DBDIR");
    if (!password || !folder) GTEST_SKIP() << "no Firebird server in this run";
    Connection db(driver_);
    const std::string wrong = std::string(password) + "-wrong";
    const Outcome connected =
        db.Connect(std::string("localhost:") + folder + "/velmora.fdb", "SYSDBA", wrong);
    EXPECT_EQ(connected.status, DBX_ERR_DATABASE);
    EXPECT_NE(connected.text.find("password"), std::string::npos) << connected.text;
    EXPECT_EQ(connected.text.find(wrong), std::string::npos);
}

TEST_F(ErrorTest, StatementsOutliveTheirConnectionSafely) {
    auto db = Open();
    ASSERT_TRUE(db);
    dbx_statement* raw = nullptr;
    ASSERT_EQ(db->Api().statement_prepare(db->Get(), "select ID from PEOPLE", &raw), DBX_OK);
    ASSERT_EQ(db->Api().statement_execute(raw, nullptr), DBX_OK);
    ASSERT_EQ(db->Api().disconnect(db->Get()), DBX_OK);
    int32_t has_row = 1;
    EXPECT_EQ(db->Api().fetch(raw, &has_row), DBX_ERR_NOT_CONNECTED);
    const dbx_api& api = db->Api();
    db.reset();  // the connection goes first
    api.statement_release(raw);
}

struct LoadCase {
    const char* what;
    std::string library;
    const char* vendor_lib;
    dbx::LoadFailure failure;
    dbx_status status;
};

class DriverLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DriverLoadTest, FailsClearly) {
    const LoadCase& c = GetParam();
    const auto loaded =
        dbx::LoadedDriver::Load(c.library, "getSQLDriverINTERBASE", c.vendor_lib, "");
    EXPECT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Failure(), c.failure) << loaded.Detail();
    EXPECT_EQ(loaded.Status(), c.status);
    EXPECT_FALSE(loaded.Detail().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, DriverLoadTest,
    ::testing::Values(LoadCase{"MissingVendorLibrary", DriverPath(), "no-such-client-library",
                               dbx::LoadFailure::Driver, DBX_ERR_CLIENT_LIBRARY},
                      LoadCase{"MissingDriverLibrary", DriverPath() + "-missing", "x",
                               dbx::LoadFailure::Library, DBX_OK},
                      LoadCase{"WrongMagic", FakeDriverPath(), "wrong-magic",
                               dbx::LoadFailure::Foreign, DBX_OK},
                      LoadCase{"WrongVersion", FakeDriverPath(), "wrong-version",
                               dbx::LoadFailure::Foreign, DBX_OK},
                      LoadCase{"NoFunctionTable", FakeDriverPath(), "no-table",
                               dbx::LoadFailure::Foreign, DBX_OK}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DriverLoad, LibraryWithoutTheEntry) {
    const auto loaded =
        dbx::LoadedDriver::Load(DriverPath(), "getSQLDriverORACLE", VendorLib(), "");
    EXPECT_EQ(loaded.Failure(), dbx::LoadFailure::Entry);
}

}  // namespace
}  // namespace dbxtest
