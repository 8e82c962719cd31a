// Transactions through the driver: commit and rollback, one at a time, the
// isolation levels, waiting on locks, and commit retaining.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "DriverFixture.h"

namespace velmora::test {
namespace {

using TransactionTest = DriverTest;

std::string Count(Connection& db) {
    return db.Scalar("select count(*) from PEOPLE").value_or("");
}

long long CurrentTransaction(Connection& db) {
    return std::stoll(db.Scalar("select current_transaction from rdb$database").value_or("0"));
}

TEST_F(TransactionTest, CommitKeepsAndRollbackDiscards) {
    auto writer = Open();
    auto reader = Open();
    ASSERT_TRUE(writer && reader);

    ASSERT_TRUE(writer->Start().Ok());
    ASSERT_TRUE(writer->Execute("insert into PEOPLE (ID) values (2)").Ok());
    EXPECT_EQ(Count(*writer), "2");
    EXPECT_EQ(Count(*reader), "1") << "uncommitted rows are not seen";
    ASSERT_TRUE(writer->Rollback().Ok());
    EXPECT_EQ(Count(*reader), "1");

    ASSERT_TRUE(writer->Start().Ok());
    ASSERT_TRUE(writer->Execute("insert into PEOPLE (ID) values (3)").Ok());
    ASSERT_TRUE(writer->Commit().Ok());
    EXPECT_EQ(Count(*reader), "2");
}

TEST_F(TransactionTest, OneTransactionAtATime) {
    auto db = Open();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->Commit().status, DBX_ERR_NO_TRANSACTION);
    EXPECT_EQ(db->Rollback().status, DBX_ERR_NO_TRANSACTION);
    ASSERT_TRUE(db->Start().Ok());
    const Outcome second = db->Start();
    EXPECT_EQ(second.status, DBX_ERR_TRANSACTION_ACTIVE);
    EXPECT_FALSE(second.text.empty());
    EXPECT_TRUE(db->Commit().Ok());
    EXPECT_EQ(db->Commit().status, DBX_ERR_NO_TRANSACTION);
    int32_t supported = 0, multiple = 1;
    ASSERT_EQ(db->Api().transaction_support(db->Get(), &supported, &multiple), DBX_OK);
    EXPECT_EQ(supported, 1);
    EXPECT_EQ(multiple, 0);
}

struct IsolationCase {
    int32_t level;
    bool sees_later_commit;
};

class IsolationTest : public DriverTest, public ::testing::WithParamInterface<IsolationCase> {};

TEST_P(IsolationTest, CommitMadeAfterTheStart) {
    auto reader = Open();
    auto writer = Open();
    ASSERT_TRUE(reader && writer);
    ASSERT_TRUE(reader->Start(GetParam().level).Ok());
    EXPECT_EQ(Count(*reader), "1");
    ASSERT_TRUE(writer->Execute("insert into PEOPLE (ID) values (2)").Ok());  // auto-commit
    EXPECT_EQ(Count(*reader), GetParam().sees_later_commit ? "2" : "1");
    ASSERT_TRUE(reader->Commit().Ok());
    EXPECT_EQ(Count(*reader), "2");
}

// Firebird has no dirty read: it runs as read committed.
INSTANTIATE_TEST_SUITE_P(Levels, IsolationTest,
                         ::testing::Values(IsolationCase{DBX_ISOLATION_READ_COMMITTED, true},
                                           IsolationCase{DBX_ISOLATION_REPEATABLE_READ, false},
                                           IsolationCase{DBX_ISOLATION_DIRTY_READ, true}));

TEST_F(TransactionTest, WaitOnLocksWaitsForTheHolder) {
    auto holder = Open();
    auto waiter = Open([](Connection& c) { c.Set(DBX_OPT_WAIT_ON_LOCKS, 1); });
    ASSERT_TRUE(holder && waiter);
    ASSERT_TRUE(holder->Start().Ok());
    ASSERT_TRUE(holder->Execute("update PEOPLE set NAME = 'holder' where ID = 1").Ok());

    std::atomic<bool> released{false};
    bool released_when_done = false;
    Outcome updated;
    std::thread second([&] {
        updated = waiter->Execute("update PEOPLE set NAME = 'waiter' where ID = 1");
        released_when_done = released.load();
    });
    // The holder lets go only after a pause; the waiter's update can only
    // have finished after that.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    released = true;
    ASSERT_TRUE(holder->Rollback().Ok());
    second.join();

    EXPECT_TRUE(updated.Ok()) << updated.text;
    EXPECT_TRUE(released_when_done) << "the update did not wait for the lock";
    EXPECT_EQ(holder->Scalar("select NAME from PEOPLE where ID = 1"), "waiter");
}

TEST_F(TransactionTest, NoWaitFailsAtOnceWithTheLockConflict) {
    auto holder = Open();
    auto other = Open([](Connection& c) { c.Set(DBX_OPT_WAIT_ON_LOCKS, 0); });
    ASSERT_TRUE(holder && other);
    ASSERT_TRUE(holder->Start().Ok());
    ASSERT_TRUE(holder->Execute("update PEOPLE set NAME = 'holder' where ID = 1").Ok());

    const Outcome updated = other->Execute("update PEOPLE set NAME = 'other' where ID = 1");
    EXPECT_EQ(updated.status, DBX_ERR_DATABASE);
    // Firebird's own text for a row another transaction holds.
    EXPECT_NE(updated.text.find("update conflicts with concurrent update"), std::string::npos)
        << updated.text;
    ASSERT_TRUE(holder->Commit().Ok());
    EXPECT_EQ(other->Scalar("select NAME from PEOPLE where ID = 1"), "holder");
}

// AutoCommit makes the client's transactions commit every statement as it
// runs (Firebird's auto-commit transactions), so a rollback keeps it.
TEST_F(TransactionTest, AutoCommitCommitsEachStatement) {
    for (const bool auto_commit : {false, true}) {
        SCOPED_TRACE(auto_commit);
        auto db = Open([&](Connection& c) { c.Set(DBX_OPT_AUTO_COMMIT, auto_commit ? 1 : 0); });
        auto other = Open();
        ASSERT_TRUE(db && other);
        ASSERT_TRUE(db->Start().Ok());
        ASSERT_TRUE(
            db->Execute("insert into PEOPLE (ID) values (?)", {auto_commit ? "3" : "2"}).Ok());
        EXPECT_EQ(Count(*other), auto_commit ? "2" : "1");
        ASSERT_TRUE(db->Rollback().Ok());
        EXPECT_EQ(Count(*other), auto_commit ? "2" : "1");
    }
}

// A key lookup outside the client's transaction hands its short
// transaction to the connection's next statement (a read then needs no
// start of its own), and the hand-over changes nothing else: a write is
// committed at once, the client's transaction is one of its own, and the
// connection ends cleanly with one kept.
TEST_F(TransactionTest, KeyLookupHandsItsTransactionToTheNextStatement) {
    auto db = Open();
    auto reader = Open();
    ASSERT_TRUE(db && reader);
    const auto lookup = [&] {
        dbx_statement* raw = nullptr;
        ASSERT_EQ(db->Api().primary_key_columns(db->Get(), "PEOPLE", &raw), DBX_OK);
        Statement keys(*db, raw);
        EXPECT_EQ(keys.All(), std::vector<Row>{{"ID"}});
    };
    const auto transaction = [&] { return CurrentTransaction(*db); };

    const long long before = transaction();
    lookup();
    EXPECT_EQ(transaction(), before + 1) << "the read goes on in the lookup's transaction";
    EXPECT_EQ(transaction(), before + 2) << "which ended with it";

    lookup();
    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID) values (7)").Ok());
    EXPECT_EQ(Count(*reader), "2") << "a write after a lookup is committed at once";

    lookup();
    ASSERT_TRUE(db->Start().Ok());
    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID) values (8)").Ok());
    ASSERT_TRUE(db->Rollback().Ok());
    EXPECT_EQ(Count(*reader), "2") << "the client's rollback undoes its own work only";

    lookup();
    db.reset();
    EXPECT_EQ(Count(*reader), "2");
}

// With reads shared, the selects outside the client's transaction go on in
// one short transaction; a write outside one still commits at once (and
// ends it), a transaction of the client's is one of its own, and setting
// the option again commits the one left: nothing stays open.
TEST_F(TransactionTest, SharedReadsGoOnInOneTransactionUntilTheOptionIsSetAgain) {
    auto db = Open();
    auto reader = Open();
    ASSERT_TRUE(db && reader);
    const auto transaction = [&] { return CurrentTransaction(*db); };
    const auto openElsewhere = [&] {
        return reader
            ->Scalar(
                "select count(*) from mon$transactions"
                " where mon$attachment_id <> current_connection")
            .value_or("");
    };

    ASSERT_TRUE(db->Set(DBX_OPT_SHARE_READS, 1).Ok());
    const long long shared = transaction();
    EXPECT_EQ(Count(*db), "1");
    EXPECT_EQ(transaction(), shared) << "the reads go on in one transaction";
    EXPECT_EQ(openElsewhere(), "1");

    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID) values (7)").Ok());
    EXPECT_EQ(Count(*reader), "2") << "a write is committed at once";
    EXPECT_GT(transaction(), shared) << "and it ended the shared transaction";

    ASSERT_TRUE(db->Start().Ok());
    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID) values (8)").Ok());
    ASSERT_TRUE(db->Rollback().Ok());
    EXPECT_EQ(Count(*reader), "2") << "the client's rollback undoes its own work only";

    const long long again = transaction();
    ASSERT_TRUE(db->Set(DBX_OPT_SHARE_READS, 0).Ok());
    EXPECT_EQ(openElsewhere(), "0") << "setting the option commits the shared transaction";
    EXPECT_GT(transaction(), again);
    EXPECT_EQ(openElsewhere(), "0") << "each read in a transaction of its own again";
}

class CommitRetainTest : public DriverTest, public ::testing::WithParamInterface<bool> {};

// Retaining keeps the transaction's context, so a cursor opened in it
// reads on after the commit; a plain commit closes it.
TEST_P(CommitRetainTest, CursorAfterCommit) {
    const bool retain = GetParam();
    auto db = Open([&](Connection& c) { c.Set(DBX_OPT_COMMIT_RETAIN, retain ? 1 : 0); });
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID) values (2)").Ok());
    ASSERT_TRUE(db->Start().Ok());
    Statement cursor(*db, "select ID from PEOPLE order by ID");
    ASSERT_TRUE(cursor.Execute().Ok());
    ASSERT_EQ(cursor.Next(), Row{"1"});
    ASSERT_TRUE(db->Execute("insert into PEOPLE (ID) values (3)").Ok());
    ASSERT_TRUE(db->Commit().Ok());

    Outcome fetched;
    const auto next = cursor.Next(&fetched);
    if (retain) {
        EXPECT_TRUE(fetched.Ok()) << fetched.text;
        EXPECT_EQ(next, Row{"2"});
    } else {
        EXPECT_EQ(fetched.status, DBX_ERR_DATABASE);
        EXPECT_FALSE(fetched.text.empty());
    }
    // Either way the work is committed and a new transaction can start.
    auto other = Open();
    EXPECT_EQ(Count(*other), "3");
    ASSERT_TRUE(db->Start().Ok());
    EXPECT_TRUE(db->Commit().Ok());
}

INSTANTIATE_TEST_SUITE_P(OnOff, CommitRetainTest, ::testing::Bool());

}  // namespace
}  // namespace velmora::test
