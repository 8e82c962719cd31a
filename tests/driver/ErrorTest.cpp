// Failures that reach the user: each has its status and a clear text, and
// the password never appears in one.
#include <gtest/gtest.h>

#include "DriverFixture.h"

namespace dbxtest {
namespace {

using ErrorTest = DriverTest;

const char kSecret[] = "S3cret-Pa55";

TEST_F(ErrorTest, MissingDatabaseNamesTheFile) {
    Connection db(driver_);
    velmora::test::TestFolder folder;
    const std::string missing = folder.UnixFile("no-such-database.fdb");
    const Outcome connected = db.Connect(missing, "SYSDBA", kSecret);
    EXPECT_EQ(connected.status, DBX_ERR_DATABASE);
    EXPECT_NE(connected.text.find("no-such-database.fdb"), std::string::npos) << connected.text;
    EXPECT_EQ(connected.text.find(kSecret), std::string::npos);
}

TEST_F(ErrorTest, TooLongLoginValuesAreRefusedWithoutShowingThem) {
    const std::string long_password(300, 'p');
    Connection db(driver_);
    const Outcome connected = db.Connect(database_.Database(), "SYSDBA", long_password);
    EXPECT_EQ(connected.status, DBX_ERR_VALUE_TOO_LONG);
    EXPECT_EQ(connected.text, "The password is longer than 255 bytes");

    Connection role(driver_);
    ASSERT_TRUE(role.Set(DBX_OPT_ROLE_NAME, std::string(256, 'r')).Ok());
    EXPECT_EQ(role.Connect(database_.Database()).status, DBX_ERR_VALUE_TOO_LONG);
}

// Only a server checks the password.
TEST_F(ErrorTest, WrongPasswordOnTheServer) {
    VELMORA_NEED_FB_SERVER();
    velmora::test::FbTestDatabase server(velmora::test::FbMode::kServer);
    Connection right(driver_);
    ASSERT_TRUE(right.Connect(server.Database(), server.User(), server.Password()).Ok());
    EXPECT_EQ(right.Scalar("select count(*) from VELMORA_M"), "0");

    Connection wrong(driver_);
    const std::string password = server.Password() + "-wrong";
    const Outcome connected = wrong.Connect(server.Database(), server.User(), password);
    EXPECT_EQ(connected.status, DBX_ERR_DATABASE);
    EXPECT_NE(connected.text.find("password"), std::string::npos) << connected.text;
    EXPECT_EQ(connected.text.find(password), std::string::npos);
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
