// The connection against a real Firebird database, through the real driver
// library and client library, with the connection files written in a test
// folder of its own.
#include <gtest/gtest.h>

#include "base/Exception.h"
#include "db/DatabaseError.h"
#include "tests/connection/ConnectionFiles.h"
#include "tests/support/ConnectionFileText.h"
#include "tests/support/FbTestDatabase.h"

namespace {

using velmora::test::FbMode;
using velmora::test::FbTestDatabase;

// Fixture that gives each test a database of its own and a folder for the two connection files. A
// test writes the files with WriteFiles, takes a connection from files.NewConnection() and can
// check the stored rows through db().
class ConnectionDatabase : public ::testing::Test {
protected:
    // The installation's section for `target`, plus `extra` lines.
    void WriteFiles(const FbTestDatabase& target, const std::string& extra = "",
                    const std::string& password = "") {
        // A connect needs both files. A test that wants another client library calls WriteDrivers
        // afterwards, which replaces the second one.
        files.WriteConnections(velmora::test::ConnectionsFileText(target, extra, password));
        WriteDrivers(velmora::test::FbClientLibrary());
    }
    void WriteDrivers(const std::string& vendor_lib) {
        files.WriteDrivers(velmora::test::DriversFileText(DRIVER_LIBRARY, vendor_lib));
    }
    // Returns the text of the failed open, or "connected" when the open went through, so a
    // comparison with an expected message fails with a telling text. A failed open must also leave
    // the connection closed.
    static std::string ConnectFailure(db::TSQLConnection& c) {
        try {
            c.Open();
        } catch (const db::EDatabaseError& e) {
            EXPECT_FALSE(c.Connected());
            return e.Message();
        }
        return "connected";
    }
    // `table` is pasted in after "from", so it may carry a where clause, as the isolation test
    // uses it. A count yields exactly one row and is not null, so value() does not throw.
    static int64_t Count(db::TSQLConnection& c, const std::string& table) {
        db::TSQLStatement s = c.Prepare("select count(*) from " + table);
        s.Execute();
        EXPECT_TRUE(s.Fetch());
        return std::stoll(s.Value(0).value());
    }

    void SetUp() override {
        VELMORA_NEED_FB(velmora::test::DefaultFbMode());
        database_ = std::make_unique<FbTestDatabase>();
    }
    FbTestDatabase& db() { return *database_; }

    velmora::test::ConnectionFiles files;

private:
    std::unique_ptr<FbTestDatabase> database_;
};

TEST_F(ConnectionDatabase, ConnectsRunsStatementsAndCloses) {
    WriteFiles(db());
    auto c = files.NewConnection();
    c->Open();
    ASSERT_TRUE(c->Connected());
    EXPECT_EQ(c->QuoteChar(), '"');  // dialect 3

    db::TSQLStatement insert =
        c->Prepare("insert into VELMORA_M (HEAD_NO, HEAD_NAME) values (?, ?)");
    EXPECT_EQ(insert.ParamCount(), 2);
    insert.SetParam(0, "H1");
    insert.SetParam(1, "\xB4\xFA\xB8\xD5");  // Big5 bytes pass unchanged
    EXPECT_EQ(insert.Execute(), 1);
    // The prepared statement is run again with new values; nullopt stores a null, which must come
    // back as nullopt below and not as an empty text.
    insert.SetParam(0, "H2");
    insert.SetParam(1, std::nullopt);
    EXPECT_EQ(insert.Execute(), 1);

    db::TSQLStatement select = c->Prepare("select HEAD_NO, HEAD_NAME from VELMORA_M order by 1");
    select.Execute();
    ASSERT_EQ(select.ColumnCount(), 2);
    EXPECT_STREQ(select.Column(1).name, "HEAD_NAME");
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(select.Value(0), "H1");
    EXPECT_EQ(select.Value(1), "\xB4\xFA\xB8\xD5");
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(select.Value(1), std::nullopt);
    EXPECT_FALSE(select.Fetch());

    // One lookup statement, run again for each table.
    EXPECT_EQ(c->PrimaryKeyColumns("VELMORA_M"), std::vector<std::string>{"HEAD_NO"});
    EXPECT_TRUE(c->PrimaryKeyColumns("VELMORA_S").empty());
    // VELMORA_S has no primary key and gave an empty list; asking for VELMORA_M again shows that
    // nothing of the earlier run is left over.
    EXPECT_EQ(c->PrimaryKeyColumns("VELMORA_M"), std::vector<std::string>{"HEAD_NO"});

    c->Close();
    EXPECT_FALSE(c->Connected());
    // Outside a transaction each statement committed on its own.
    EXPECT_EQ(db().Query("select count(*) from VELMORA_M")[0][0], "2");
    // After a reconnect the lookup is prepared on the new session.
    c->Open();
    EXPECT_EQ(c->PrimaryKeyColumns("VELMORA_M"), std::vector<std::string>{"HEAD_NO"});
}

TEST_F(ConnectionDatabase, DialectOneHasNoQuoteCharacter) {
    WriteFiles(db(), "");
    std::string content = velmora::test::ReadFile(files.Folder().File("dbxconnections.ini"));
    // 12 is the length of "SQLDialect=3". If the text were not there, find would give npos and
    // replace would throw, so the test cannot go on quietly with dialect 3.
    content.replace(content.find("SQLDialect=3"), 12, "sqldialect=1");
    files.WriteConnections(content);
    auto c = files.NewConnection();
    c->Open();
    // In dialect 1 double quotes enclose strings, so names cannot be quoted and the character is
    // 0.
    EXPECT_EQ(c->QuoteChar(), 0);
}

TEST_F(ConnectionDatabase, TransactionsCommitAndRollBack) {
    WriteFiles(db());
    auto c = files.NewConnection();
    db::TTransactionDesc desc = c->TransactionDesc();

    c->StartTransaction(desc);
    c->Prepare("insert into VELMORA_M (HEAD_NO) values ('GONE')").Execute();
    // The refused second start must leave the first transaction running: the rollback that follows
    // still has to remove GONE.
    EXPECT_THROW(c->StartTransaction(desc), db::EDatabaseError);
    c->Rollback(desc);

    c->StartTransaction(desc);
    c->Prepare("insert into VELMORA_M (HEAD_NO) values ('KEPT')").Execute();
    c->Commit(desc);
    EXPECT_EQ(db().Query("select HEAD_NO from VELMORA_M"),
              (velmora::test::Rows{{std::string("KEPT")}}));

    // Closing drops work that was not committed.
    c->StartTransaction(desc);
    c->Prepare("insert into VELMORA_M (HEAD_NO) values ('DROPPED')").Execute();
    c->Close();
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(db().Query("select count(*) from VELMORA_M")[0][0], "1");
}

TEST_F(ConnectionDatabase, TheIsolationKeyChoosesWhatATransactionSees) {
    const std::pair<const char*, int64_t> cases[] = {
        {"Interbase TransIsolation=ReadCommited\n", 1},  // sees the later commit
        {"Interbase TransIsolation=repeatableREAD\n", 0},
    };
    int n = 0;
    for (auto [line, seen] : cases) {
        SCOPED_TRACE(line);
        WriteFiles(db(), line);
        auto c = files.NewConnection();
        c->Open();  // the level is chosen at connect
        c->StartTransaction(c->TransactionDesc());
        // Both cases share one database and the rows stay in it, so each looks for its own code:
        // N0, then N1. The text is built before n++ below, so reader and writer use the same
        // number.
        std::string table = "VELMORA_M where HEAD_NO = 'N" + std::to_string(n) + "'";
        EXPECT_EQ(Count(*c, table), 0);
        // The writer has no transaction of its own, so its insert is committed at once while the
        // reader's transaction is still open. Read committed then counts 1; repeatable read keeps
        // to the state at its start and counts 0.
        auto writer = files.NewConnection();
        db::TSQLStatement insert = writer->Prepare("insert into VELMORA_M (HEAD_NO) values (?)");
        insert.SetParam(0, "N" + std::to_string(n++));
        insert.Execute();
        EXPECT_EQ(Count(*c, table), seen);
        c->Commit(c->TransactionDesc());
    }
}

TEST_F(ConnectionDatabase, AStatementOutlivingItsConnectionFailsCleanly) {
    WriteFiles(db());
    auto c = files.NewConnection();
    db::TSQLStatement s = c->Prepare("select HEAD_NO from VELMORA_M");
    c->Close();
    try {
        s.Execute();
        ADD_FAILURE() << "ran on a closed connection";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(),
                  "SQLConnection1: Cannot perform this operation on a closed connection");
    }
    c.reset();  // the statement still holds what it needs to release itself
}

TEST_F(ConnectionDatabase, AMissingDatabaseGivesTheDatabasesTextAndAFixedFileConnects) {
    WriteFiles(db());
    std::string good = velmora::test::ReadFile(files.Folder().File("dbxconnections.ini"));
    std::string missing = good;
    // The same server (if any), another file.
    missing.replace(missing.find(db().UnixFile()), db().UnixFile().size(),
                    files.Folder().UnixFile("missing.fdb"));
    files.WriteConnections(missing);
    auto c = files.NewConnection();
    std::string message = ConnectFailure(*c);
    // The client library's text is passed on without the component name that the connection puts
    // before messages of its own, such as the one about a closed connection.
    EXPECT_NE(message.find("missing.fdb"), std::string::npos) << message;
    EXPECT_EQ(message.find("SQLConnection1"), std::string::npos) << message;

    files.WriteConnections(good);
    c->Open();  // the files are read again
    EXPECT_TRUE(c->Connected());
}

TEST_F(ConnectionDatabase, AClientLibraryThatCannotBeLoaded) {
    WriteFiles(db());
    WriteDrivers("no-such-client-library.dll");
    auto c = files.NewConnection();
    EXPECT_EQ(ConnectFailure(*c), "Unable to Load no-such-client-library.dll");
}

TEST_F(ConnectionDatabase, AnUnreachableServerGivesTheDatabasesText) {
    WriteFiles(db(), "Connection Timeout=2\n");
    std::string content = velmora::test::ReadFile(files.Folder().File("dbxconnections.ini"));
    content.replace(content.find(db().Database()), db().Database().size(),
                    "127.0.0.1/1:/nowhere/x.fdb");  // nothing listens on port 1
    files.WriteConnections(content);
    auto c = files.NewConnection();
    std::string message = ConnectFailure(*c);
    EXPECT_NE(message.find("network"), std::string::npos) << message;
}

TEST_F(ConnectionDatabase, AWrongPasswordOverTheServerGivesTheDatabasesText) {
    // Needs a server, since the embedded engine does not check passwords. `server` is declared
    // before `c`, so the connection is destroyed while its database object still exists.
    VELMORA_NEED_FB_SERVER();
    FbTestDatabase server(FbMode::kServer);
    WriteFiles(server, "", "not-the-password");
    auto c = files.NewConnection();
    std::string message = ConnectFailure(*c);
    EXPECT_NE(message.find("password"), std::string::npos) << message;
    // The password must not leak into a text that may be shown to the user.
    EXPECT_EQ(message.find("not-the-password"), std::string::npos) << message;

    WriteFiles(server);
    c->Open();
    EXPECT_TRUE(c->Connected());
    EXPECT_EQ(Count(*c, "VELMORA_M"), 0);
}

}  // namespace
