// The transaction steps as a driver sees them.
#include <gtest/gtest.h>

#include "db/DatabaseError.h"
#include "tests/connection/ConnectSteps.h"

namespace {

using velmora::test::ConnectSteps;
using velmora::test::LogLines;

TEST_F(ConnectSteps, TransactionsOneAtATime) {
    auto c = files.NewConnection();
    db::TTransactionDesc desc = c->TransactionDesc();
    c->StartTransaction(desc);  // opens the connection first
    EXPECT_TRUE(c->Connected());
    EXPECT_TRUE(c->InTransaction());
    try {
        c->StartTransaction(desc);
        ADD_FAILURE() << "second transaction started";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "SQLConnection1: A transaction is already active");
    }
    c->Commit(desc);
    EXPECT_FALSE(c->InTransaction());
    try {
        c->Commit(desc);
        ADD_FAILURE() << "committed nothing";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "SQLConnection1: There is no active transaction");
    }
    try {
        c->Rollback(desc);
        ADD_FAILURE() << "rolled back nothing";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "SQLConnection1: There is no active transaction");
    }
    c->StartTransaction(desc);
    c->Rollback(desc);  // the driver answers "not supported": ignored
    EXPECT_FALSE(c->InTransaction());

    // The last four calls, from one copy of the log so that both iterators belong together. The
    // refused second start and the commit and rollback with nothing active left no line, so they
    // were stopped before the driver. In "start 1 0" the 1 is the transaction's id and the 0 its
    // isolation.
    LogLines calls = Calls();
    LogLines tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (LogLines{"start 1 0", "commit 1", "start 1 0", "rollback 1"}));
}

TEST_F(ConnectSteps, ClosingDropsTheActiveTransaction) {
    auto c = files.NewConnection();
    c->StartTransaction(c->TransactionDesc());
    // Cleared after the start, so just the calls of the close are compared. The transaction ends
    // before the disconnect, and the driver goes last because the connection still uses it while
    // being released.
    ClearCalls();
    c->Close();
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Calls(),
              (LogLines{"rollback 1", "disconnect", "connection_release", "driver_release"}));
}

TEST_F(ConnectSteps, WithoutTransactionSupportStartAndCommitDoNothing) {
    files.WriteDrivers(Drivers("no-trans"));
    auto c = files.NewConnection();
    c->StartTransaction(c->TransactionDesc());
    // No error for a second start: the driver reports no support, so nothing is counted as active
    // and none of the four calls reaches it.
    c->StartTransaction(c->TransactionDesc());
    c->Commit(c->TransactionDesc());
    c->Rollback(c->TransactionDesc());
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Calls().back(), "transaction_support");
}

TEST_F(ConnectSteps, SeveralTransactionsWhereTheDriverAllowsThem) {
    files.WriteDrivers(Drivers("multi"));
    auto c = files.NewConnection();
    c->StartTransaction(c->TransactionDesc());
    c->StartTransaction(c->TransactionDesc());
    // Both starts use the same description, and one commit ends just one of the two, so the
    // connection stays in a transaction until the second commit.
    c->Commit(c->TransactionDesc());
    EXPECT_TRUE(c->InTransaction());
    c->Commit(c->TransactionDesc());
    EXPECT_FALSE(c->InTransaction());
}

TEST_F(ConnectSteps, TransactionsOnAClosedConnection) {
    auto c = files.NewConnection();
    try {
        // Commit does not open the connection as StartTransaction does; it stops at the missing
        // transaction.
        c->Commit(c->TransactionDesc());
        ADD_FAILURE() << "committed on a closed connection";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "SQLConnection1: There is no active transaction");
    }
    EXPECT_FALSE(c->Connected());
}

}  // namespace
