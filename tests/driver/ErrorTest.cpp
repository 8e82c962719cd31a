// Failures that reach the user: each has its status and a clear text, and
// the password never appears in one.
#include <gtest/gtest.h>

#include <functional>

#include "DriverFixture.h"

namespace velmora::test {
namespace {

using ErrorTest = DriverTest;

// Used only where the test database has no password. An empty string is found at position 0 of
// every text, so the check that the password is absent could not hold with one.
const char kSecret[] = "S3cret-Pa55";

TEST_F(ErrorTest, MissingDatabaseNamesTheFile) {
    // Next to the test's database, in the same mode; the embedded engine
    // checks no password, so a made-up one is given there.
    std::string missing = database_->Database();
    // Keeps everything up to and including the last slash: "/tmp/t/a.fdb" becomes
    // "/tmp/t/no-such-database.fdb". Without a slash, npos + 1 wraps to 0 and the whole string is
    // replaced.
    missing.replace(missing.rfind('/') + 1, std::string::npos, "no-such-database.fdb");
    const std::string password =
        database_->Password().empty() ? std::string(kSecret) : database_->Password();
    Connection db(driver_);
    const Outcome connected = db.Connect(missing, database_->User(), password);
    EXPECT_EQ(connected.status, DBX_ERR_DATABASE);
    EXPECT_NE(connected.text.find("no-such-database.fdb"), std::string::npos) << connected.text;
    EXPECT_EQ(connected.text.find(password), std::string::npos);
}

TEST_F(ErrorTest, TooLongLoginValuesAreRefusedWithoutShowingThem) {
    // 300 bytes, over the limit of 255 that the expected text names. The whole text is compared,
    // so any trace of the value would fail the test.
    const std::string long_password(300, 'p');
    Connection db(driver_);
    const Outcome connected = db.Connect(database_->Database(), "SYSDBA", long_password);
    EXPECT_EQ(connected.status, DBX_ERR_VALUE_TOO_LONG);
    EXPECT_EQ(connected.text, "The password is longer than 255 bytes");

    Connection role(driver_);
    // The option itself accepts 256 bytes; the length is refused only when Connect() uses the
    // role.
    ASSERT_TRUE(role.Set(DBX_OPT_ROLE_NAME, std::string(256, 'r')).Ok());
    EXPECT_EQ(role.Connect(database_->Database()).status, DBX_ERR_VALUE_TOO_LONG);
}

// Only a server checks the password.
TEST_F(ErrorTest, WrongPasswordOnTheServer) {
    VELMORA_NEED_FB_SERVER();
    FbTestDatabase server(FbMode::kServer);
    Connection right(driver_);
    ASSERT_TRUE(right.Connect(server.Database(), server.User(), server.Password()).Ok());
    // Shows that the server, database and user all work, so the failure below can only come from
    // the password.
    EXPECT_EQ(right.Scalar("select count(*) from VELMORA_M"), "0");

    Connection wrong(driver_);
    // The suffix is the only difference from the login that worked. The text has to contain the
    // word "password" but not this value.
    const std::string password = server.Password() + "-wrong";
    const Outcome connected = wrong.Connect(server.Database(), server.User(), password);
    EXPECT_EQ(connected.status, DBX_ERR_DATABASE);
    EXPECT_NE(connected.text.find("password"), std::string::npos) << connected.text;
    EXPECT_EQ(connected.text.find(password), std::string::npos);
}

TEST_F(ErrorTest, StatementsOutliveTheirConnectionSafely) {
    auto db = Open();
    ASSERT_TRUE(db);
    // A bare handle rather than a Statement, because the test itself must choose the moment of
    // release: after the connection is gone.
    dbx_statement* raw = nullptr;
    ASSERT_EQ(db->Api().statement_prepare(db->Get(), "select ID from PEOPLE", &raw), DBX_OK);
    ASSERT_EQ(db->Api().statement_execute(raw, nullptr), DBX_OK);
    // The statement still has its cursor open here, so the fetch below meets a statement whose
    // connection has ended under it.
    ASSERT_EQ(db->Api().disconnect(db->Get()), DBX_OK);
    int32_t has_row = 1;
    EXPECT_EQ(db->Api().fetch(raw, &has_row), DBX_ERR_NOT_CONNECTED);
    // Taken before the reset, since db is null afterwards and can no longer be asked for the
    // table.
    const dbx_api& api = db->Api();
    db.reset();  // the connection goes first
    // Nothing is asserted here: the test passes when releasing the orphaned statement does not
    // crash.
    api.statement_release(raw);
}

// What a failure means, as the database's error codes say it, for each way
// the database refuses work; the text stays the database's own.
TEST_F(ErrorTest, EveryFailureCarriesItsKind) {
    database_->Execute("alter table PEOPLE add constraint PEOPLE_POSITIVE check (ID > 0)");
    database_->Execute("create exception PEOPLE_REFUSED 'not this name'");
    // Only the name 'refused' sets the trigger off, so the other inserts fail for their own
    // reasons.
    database_->Execute(
        "create trigger PEOPLE_RULE for PEOPLE before insert as begin"
        " if (new.NAME = 'refused') then exception PEOPLE_REFUSED; end");
    auto db = Open();
    // Both connections run on this one thread. If this one waited for locks, the locked row case
    // would hang, because db rolls back only after the attempt has returned.
    auto other = Open([](Connection& c) { c.Set(DBX_OPT_WAIT_ON_LOCKS, 0); });
    ASSERT_TRUE(db && other);
    // Each failure is a function so that it runs in the loop, under its own trace, and not while
    // the table is being built.
    struct Case {
        const char* what;
        std::function<Outcome()> failing;
        int32_t kind;
    };
    // The order matters, because the cases share both connections and the row with ID 1. The
    // refused inserts leave the table as it was, the two conflict cases end the transactions they
    // start, and the last case cuts off `other`, so nothing that needs it can follow.
    const Case cases[] = {
        {"a duplicate key", [&] { return db->Execute("insert into PEOPLE (ID) values (1)"); },
         DBX_KIND_REFUSED},
        {"a CHECK constraint", [&] { return db->Execute("insert into PEOPLE (ID) values (-1)"); },
         DBX_KIND_REFUSED},
        {"a text longer than its column",
         [&] { return db->Execute("insert into PEOPLE (ID, CODE) values (2, 'toolong')"); },
         DBX_KIND_REFUSED},
        {"a missing value for a not null column",
         [&] { return db->Execute("insert into PEOPLE (NAME) values ('x')"); }, DBX_KIND_REFUSED},
        {"a trigger's exception",
         [&] { return db->Execute("insert into PEOPLE (ID, NAME) values (3, 'refused')"); },
         DBX_KIND_REFUSED},
        {"a row another user's transaction holds",
         [&] {
             // The open transaction keeps the updated row locked while the other connection tries
             // the same row.
             EXPECT_TRUE(db->Start().Ok());
             EXPECT_TRUE(db->Execute("update PEOPLE set NAME = 'mine' where ID = 1").Ok());
             const Outcome outcome =
                 other->Execute("update PEOPLE set NAME = 'theirs' where ID = 1");
             // Frees the row and brings back the name 'one', which the next case expects to read.
             EXPECT_TRUE(db->Rollback().Ok());
             return outcome;
         },
         DBX_KIND_LOCK_CONFLICT},
        {"a row another user changed since this transaction began",
         [&] {
             // Under repeatable read this transaction goes on seeing the data as it was at its
             // beginning, so a later change by db makes its own update stale.
             EXPECT_TRUE(other->Start(DBX_ISOLATION_REPEATABLE_READ).Ok());
             EXPECT_EQ(other->Scalar("select NAME from PEOPLE where ID = 1"), "one");
             // No Start() comes before this, so no transaction of db stays open on the row: the
             // update below meets a finished change and not a lock, which gives a different kind.
             EXPECT_TRUE(db->Execute("update PEOPLE set NAME = 'changed' where ID = 1").Ok());
             const Outcome outcome =
                 other->Execute("update PEOPLE set NAME = 'stale' where ID = 1");
             // Leaves the connection without a transaction for the next case, which updates
             // through it again.
             EXPECT_TRUE(other->Rollback().Ok());
             return outcome;
         },
         DBX_KIND_CONFLICT},
        {"an attachment the database ended",
         [&] {
             // Deleting a row of MON$ATTACHMENTS makes Firebird end that attachment. The condition
             // spares the connection that runs the statement, so `other` is cut off and finds out
             // at its next statement.
             EXPECT_TRUE(db->Execute("delete from MON$ATTACHMENTS"
                                     " where MON$ATTACHMENT_ID <> current_connection")
                             .Ok());
             return other->Execute("update PEOPLE set NAME = 'gone' where ID = 1");
         },
         DBX_KIND_CONNECTION_LOST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = c.failing();
        // The status is the same for every case; only the kind tells them apart.
        EXPECT_EQ(outcome.status, DBX_ERR_DATABASE);
        EXPECT_FALSE(outcome.text.empty());
        EXPECT_EQ(outcome.kind, c.kind) << outcome.text;
    }
}

// One way of failing to load. `what` is also the test's name, so it must be unique and made of
// characters that GoogleTest allows in names. `status` is DBX_OK unless the driver's own entry
// function reported an error.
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

// The first case runs the real driver, which reports the missing client library itself. In the
// second no library is there to call. The last three use the fake driver, whose entry returns
// DBX_OK with a bad structure chosen by the client library name, so the loader's own checks must
// catch it; "wrong-version", for example, is one above DBX_INTERFACE_VERSION.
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

// A null handle or a null result pointer is refused, never followed.
TEST(DriverApi, NullArgumentsAreRefused) {
    const auto loaded =
        dbx::LoadedDriver::Load(DriverPath(), "getSQLDriverINTERBASE", VendorLib(), "");
    ASSERT_TRUE(loaded.Ok()) << loaded.Detail();
    const dbx_api& api = loaded.Api();
    int32_t n = 0;
    char quote = 0;
    int64_t rows = 0;
    const char* data = nullptr;
    dbx_statement* statement = nullptr;
    // The calls run while this array is being initialised, and the loop below only compares their
    // results. The output variables are shared and their contents are not checked.
    const struct {
        const char* call;
        dbx_status status;
        dbx_status expected;
    } cases[] = {
        {"connection_create", api.connection_create(loaded.Driver(), nullptr),
         DBX_ERR_INVALID_PARAMETER},
        {"connect", api.connect(nullptr, "x", "u", "p"), DBX_ERR_INVALID_HANDLE},
        {"quote_char", api.quote_char(nullptr, &quote), DBX_ERR_INVALID_HANDLE},
        {"transaction_start", api.transaction_start(nullptr, 1, 0), DBX_ERR_INVALID_HANDLE},
        {"statement_prepare", api.statement_prepare(nullptr, "select 1", &statement),
         DBX_ERR_INVALID_HANDLE},
        {"param_count", api.param_count(nullptr, &n), DBX_ERR_INVALID_HANDLE},
        {"statement_execute", api.statement_execute(nullptr, &rows), DBX_ERR_INVALID_HANDLE},
        {"fetch", api.fetch(nullptr, &n), DBX_ERR_INVALID_HANDLE},
        {"column_value", api.column_value(nullptr, 0, &data, &n, &n), DBX_ERR_INVALID_HANDLE},
        {"error_message", api.error_message(nullptr, nullptr, 0, &n), DBX_ERR_INVALID_HANDLE},
    };
    for (const auto& c : cases) EXPECT_EQ(c.status, c.expected) << c.call;

    // Now the handle is real but not connected. A null argument is reported as such even so; only
    // the call with good arguments gets DBX_ERR_NOT_CONNECTED.
    dbx_connection* conn = nullptr;
    ASSERT_EQ(api.connection_create(loaded.Driver(), &conn), DBX_OK);
    EXPECT_EQ(api.connect(conn, nullptr, "u", "p"), DBX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(api.quote_char(conn, nullptr), DBX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(api.statement_prepare(conn, "select 1 from rdb$database", &statement),
              DBX_ERR_NOT_CONNECTED);
    api.connection_release(conn);
    // Releasing null must do nothing. There is no status to check, so returning at all is the
    // test.
    api.connection_release(nullptr);
    api.statement_release(nullptr);
}

// The library itself loads, but it has no function of this name, which is a failure apart from a
// missing library or a driver that refuses.
TEST(DriverLoad, LibraryWithoutTheEntry) {
    const auto loaded =
        dbx::LoadedDriver::Load(DriverPath(), "getSQLDriverORACLE", VendorLib(), "");
    EXPECT_EQ(loaded.Failure(), dbx::LoadFailure::Entry);
}

}  // namespace
}  // namespace velmora::test
