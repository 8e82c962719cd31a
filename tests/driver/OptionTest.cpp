// The connection options' effects on a real database.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DriverFixture.h"
#include "SilentServer.h"

namespace velmora::test {
namespace {

using OptionTest = DriverTest;

// The bool parameter is the value given to DBX_OPT_TRIM_CHAR, so the test body runs once with
// trimming off and once with it on.
class TrimCharTest : public DriverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TrimCharTest, TrailingBlanksOfCharValues) {
    const bool trim = GetParam();
    // The status of Set is dropped inside the callback, so a refused option would show only
    // through the values read below.
    auto db = Open([&](Connection& c) { c.Set(DBX_OPT_TRIM_CHAR, trim ? 1 : 0); });
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID, NAME, CODE) values (2, 'b  ', ' b')").Ok());
    const auto rows = db->Query("select CODE, NAME from PEOPLE order by ID");
    ASSERT_EQ(rows.size(), 2u);
    // CODE is a CHAR column five wide, so the stored 'a' comes back with four blanks of padding
    // unless they are trimmed. For ' b' the padding is three blanks, and only those go: the blank
    // in front is data.
    EXPECT_EQ(rows[0][0], trim ? "a" : "a    ");
    EXPECT_EQ(rows[1][0], trim ? " b" : " b   ") << "leading blanks stay";
    EXPECT_EQ(rows[1][1], "b  ") << "VARCHAR values are never trimmed";
}

INSTANTIATE_TEST_SUITE_P(OnOff, TrimCharTest, ::testing::Bool());

// One dialect with one statement: the quote character the driver should report, and the single
// value the statement should give. A quote of 0 stands for a dialect that has no identifier
// quoting.
struct DialectCase {
    int32_t dialect;
    char quote;
    const char* sql;
    const char* value;  // nullptr: the statement fails
};

class DialectTest : public DriverTest, public ::testing::WithParamInterface<DialectCase> {};

// Dialect 3 quotes identifiers with '"'; dialect 1 has no quoted
// identifiers and reads "..." as a string.
TEST_P(DialectTest, QuoteCharacterAndDoubleQuotes) {
    const DialectCase& c = GetParam();
    auto db = Open([&](Connection& conn) { conn.Set(DBX_OPT_SQL_DIALECT, c.dialect); });
    ASSERT_TRUE(db);
    // The start value differs from both expected results, '"' and 0, so a call that reports DBX_OK
    // without writing the character is caught.
    char quote = 'x';
    ASSERT_EQ(db->Api().quote_char(db->Get(), &quote), DBX_OK);
    EXPECT_EQ(quote, c.quote);
    Statement statement(*db, c.sql);
    // The failure is expected at prepare, where names are resolved, so there is nothing to execute
    // afterwards.
    if (!c.value) {
        EXPECT_EQ(statement.Prepared().status, DBX_ERR_DATABASE);
        return;
    }
    ASSERT_TRUE(statement.Prepared().Ok()) << statement.Prepared().text;
    ASSERT_TRUE(statement.Execute().Ok());
    EXPECT_EQ(statement.All(), std::vector<Row>{{c.value}});
}

// The second and third cases send the same text. In dialect 3 "abc" names a column that
// rdb$database does not have, so prepare fails; in dialect 1 it is a string literal and the row
// holds abc.
INSTANTIATE_TEST_SUITE_P(
    Dialects, DialectTest,
    ::testing::Values(DialectCase{3, '"', "select \"ID\" from PEOPLE", "1"},
                      DialectCase{3, '"', "select \"abc\" from rdb$database", nullptr},
                      DialectCase{1, 0, "select \"abc\" from rdb$database", "abc"}));

// Embedded, any user name is accepted, so users need not be made.
TEST_F(OptionTest, RoleNameIsSentAsGiven) {
    VELMORA_NEED_FB(FbMode::kEmbedded);
    {
        auto admin = Open();
        ASSERT_TRUE(admin);
        ASSERT_TRUE(admin->Execute("create role RoleName").Ok());
        ASSERT_TRUE(admin->Execute("create role CLERK").Ok());
        ASSERT_TRUE(admin->Execute("grant RoleName to ALICE").Ok());
        ASSERT_TRUE(admin->Execute("grant CLERK to ALICE").Ok());
    }
    const struct {
        const char* user;
        const char* role;  // nullptr: none set
        const char* current_role;
    } cases[] = {
        // The server reads an unquoted role name in upper case, as in SQL.
        {"ALICE", "RoleName", "ROLENAME"},
        {"ALICE", "CLERK", "CLERK"},
        {"ALICE", nullptr, "NONE"},
        {"BOB", "RoleName", "NONE"},  // not granted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " as " + (c.role ? c.role : "no role"));
        Connection db(driver_);
        if (c.role) {
            ASSERT_TRUE(db.Set(DBX_OPT_ROLE_NAME, std::string(c.role)).Ok());
        }
        ASSERT_TRUE(db.Connect(database_->Database(), c.user, "any").Ok());
        EXPECT_EQ(db.Scalar("select current_role from rdb$database"), c.current_role);
    }
}

TEST_F(OptionTest, ServerCharSetIsTheConnectionsCharacterSet) {
    const struct {
        const char* charset;
        const char* attached_as;
        const char* e_acute;  // bytes of é from a UTF8 column
    } cases[] = {
        {"", "NONE", "\xc3\xa9"},
        {"UTF8", "UTF8", "\xc3\xa9"},
        {"WIN1252", "WIN1252", "\xe9"},
    };
    {
        auto admin = Open();
        ASSERT_TRUE(admin);
        ASSERT_TRUE(admin->Execute("create table TEXTS (T varchar(10) character set UTF8)").Ok());
        // The _UTF8 introducer states the character set of the two bytes, so the stored é does not
        // depend on the character set of this connection.
        ASSERT_TRUE(admin->Execute("insert into TEXTS values (_UTF8 x'C3A9')").Ok());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        auto db = Open([&](Connection& conn) {
            // The option is set only for a name that is not empty; otherwise the case shows what
            // the driver attaches with by default.
            if (*c.charset) conn.Set(DBX_OPT_SERVER_CHARSET, std::string(c.charset));
        });
        ASSERT_TRUE(db);
        // This asks the server what the connection attached with instead of trusting the option.
        // The monitoring row holds only an id, hence the join for the name, and trim removes the
        // padding of the system column.
        const auto name = db->Scalar(
            "select trim(c.rdb$character_set_name) from mon$attachments a"
            " join rdb$character_sets c on c.rdb$character_set_id = a.mon$character_set_id"
            " where a.mon$attachment_id = current_connection");
        EXPECT_EQ(name, c.attached_as);
        // The column is UTF8 throughout; the server converts on the way out. WIN1252 has é as the
        // single byte E9, while UTF8 needs C3 A9, and NONE passes the stored bytes on unconverted.
        EXPECT_EQ(db->Scalar("select T from TEXTS"), c.e_acute);
        // Parameters are read in the connection's character set too.
        EXPECT_EQ(db->Scalar("select count(*) from TEXTS where T = ?", {c.e_acute}), "1");
    }
}

// Host name and port make a server address out of a plain path; nothing
// listens on port 1, so the client names the place it tried.
TEST_F(OptionTest, HostNameAndPortChooseTheServer) {
    Connection db(driver_);
    ASSERT_TRUE(db.Set(DBX_OPT_HOST_NAME, std::string("127.0.0.1")).Ok());
    ASSERT_TRUE(db.Set(DBX_OPT_SERVER_PORT, std::string("1")).Ok());
    ASSERT_TRUE(db.Set(DBX_OPT_CONNECTION_TIMEOUT, 5).Ok());
    const Outcome connected = db.Connect(database_->UnixFile());
    EXPECT_EQ(connected.status, DBX_ERR_DATABASE);
    EXPECT_NE(connected.text.find("127.0.0.1"), std::string::npos) << connected.text;
}

// A server that accepts and never answers: with a connection timeout the
// attach gives up by itself, while the server still holds the connection.
// Without one it would wait until the server let go after its bound.
TEST_F(OptionTest, ConnectionTimeoutEndsTheWaitForAServer) {
    SilentServer server(std::chrono::seconds(60));
    Connection db(driver_);
    ASSERT_TRUE(db.Set(DBX_OPT_HOST_NAME, std::string("127.0.0.1")).Ok());
    ASSERT_TRUE(db.Set(DBX_OPT_SERVER_PORT, std::to_string(server.Port())).Ok());
    ASSERT_TRUE(db.Set(DBX_OPT_CONNECTION_TIMEOUT, 1).Ok());
    const Outcome connected = db.Connect("/nowhere/x.fdb");
    EXPECT_TRUE(server.Close()) << "the attach waited for the server to give up";
    EXPECT_EQ(connected.status, DBX_ERR_DATABASE);
    EXPECT_FALSE(connected.text.empty());
}

// With OS authentication the user name and password are not sent: the
// engine takes the identity of the operating-system account instead.
TEST_F(OptionTest, OsAuthenticationIgnoresTheGivenUser) {
    VELMORA_NEED_FB(FbMode::kEmbedded);
    for (const bool os_auth : {false, true}) {
        SCOPED_TRACE(os_auth);
        Connection db(driver_);
        ASSERT_TRUE(db.Set(DBX_OPT_OS_AUTHENTICATION, os_auth ? 1 : 0).Ok());
        ASSERT_TRUE(db.Connect(database_->Database(), "ALICE", "any").Ok());
        const auto user = db.Scalar("select current_user from rdb$database");
        ASSERT_TRUE(user);
        if (os_auth) {
            EXPECT_NE(*user, "ALICE");
        } else {
            EXPECT_EQ(*user, "ALICE");
        }
    }
}

TEST_F(OptionTest, HostNameReachesTheServer) {
    VELMORA_NEED_FB_SERVER();
    FbTestDatabase server(FbMode::kServer);
    const char* port = std::getenv("VELMORA_FB_SERVER_PORT");
    Connection db(driver_);
    ASSERT_TRUE(db.Set(DBX_OPT_HOST_NAME, std::string("localhost")).Ok());
    ASSERT_TRUE(db.Set(DBX_OPT_SERVER_PORT, std::string(port && *port ? port : "3050")).Ok());
    const Outcome connected = db.Connect(server.UnixFile(), server.User(), server.Password());
    ASSERT_TRUE(connected.Ok()) << connected.text;
    // Over the network the engine reports the client's protocol (TCPv4/6).
    const auto protocol =
        db.Scalar("select rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL') from rdb$database");
    ASSERT_TRUE(protocol);
    EXPECT_EQ(protocol->rfind("TCP", 0), 0u) << *protocol;
}

TEST_F(OptionTest, OptionsOfTheWrongKindOrRangeAreRefused) {
    Connection db(driver_);
    EXPECT_EQ(db.Set(DBX_OPT_ROLE_NAME, 1).status, DBX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(db.Set(DBX_OPT_WAIT_ON_LOCKS, std::string("True")).status, DBX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(db.Set(DBX_OPT_SQL_DIALECT, 4).status, DBX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(db.Set(DBX_OPT_ISOLATION, 7).status, DBX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(db.Set(999, 1).status, DBX_ERR_NOT_SUPPORTED);
    ASSERT_TRUE(db.Connect(database_->Database(), database_->User(), database_->Password()).Ok());
    EXPECT_EQ(db.Set(DBX_OPT_SQL_DIALECT, 1).status, DBX_ERR_ALREADY_CONNECTED);
    EXPECT_TRUE(db.Set(DBX_OPT_BLOB_SIZE, 200).Ok());
}

}  // namespace
}  // namespace velmora::test
