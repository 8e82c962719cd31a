/*
 * Drives a working copy through inserts, edits, cancels and deletes and compares the log of
 * pending changes with what should be left of them. Each change is reduced to one line of text, so
 * a case can list its expected log as plain strings. The fixture supplies the dataset and its
 * three fields but leaves it closed, so a test opens it before adding rows.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "db/DatabaseError.h"

using namespace db;
using velmora::test::Lines;

namespace {

// "I a,b,c" style summary of a pending change: kind, then old -> new values.
std::string Describe(const TPendingChange& change) {
    // Null prints as ~ to keep it apart from empty text: H, 01 and null give "H,01,~".
    auto row = [](const TRowValues& values) {
        std::string out;
        for (const FieldValue& v : values) out += (out.empty() ? "" : ",") + (v ? *v : "~");
        return out;
    };
    switch (change.kind) {
        case ukInsert:
            return "I " + row(change.newValues);
        case ukModify:
            return "M " + row(change.oldValues) + " > " + row(change.newValues);
        case ukDelete:
            return "D " + row(change.oldValues);
    }
    return "?";
}

}  // namespace

// Rows of a fresh working copy count as written once the log is emptied by
// an apply; without a provider the test reaches that state by closing and
// re-creating, so each case starts from inserts only.
TEST_F(Lines, ChangesMergeOnePerRowInTheOrderFirstMade) {
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> pending;
    };
    const std::vector<Case> cases = {
        {"insert then edit stays one insert",
         [&] {
             AddLine("H", "01", "a");
             cds.Edit();
             lineName.SetAsString("b");
             cds.Post();
         },
         {"I H,01,b"}},
        {"insert then delete leaves nothing",
         [&] {
             AddLine("H", "01", "a");
             AddLine("H", "02", "b");
             // Delete takes the current row, and the second AddLine left the cursor on 02.
             cds.First();
             cds.Delete();
         },
         {"I H,02,b"}},
        {"an edit that changes nothing is no change",
         [&] {
             AddLine("H", "01", "a");
             cds.Edit();
             lineName.SetAsString("a");
             cds.Post();
         },
         {"I H,01,a"}},
        {"insert cancelled is nothing",
         [&] {
             cds.Append();
             lineNo.SetAsString("01");
             cds.Cancel();
         },
         {}},
        {"the insert names what was assigned, null included",
         [&] {
             cds.Append();
             headNo.SetAsString("H");
             lineNo.SetAsString("01");
             lineName.Clear();
             cds.Post();
         },
         {"I H,01,~"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cds.Close();
        cds.CreateDataSet();
        c.run();
        std::vector<std::string> pending;
        for (const TPendingChange& change : cds.PendingChanges())
            pending.push_back(Describe(change));
        EXPECT_EQ(pending, c.pending);
        // Every case that leaves a change also ends with the cursor on an inserted row. The
        // cancelled insert leaves no row at all, and the status is then usUnmodified.
        EXPECT_EQ(cds.UpdateStatus(), c.pending.empty() ? usUnmodified : usInserted);
    }
    cds.Close();
    EXPECT_EQ(cds.ChangeCount(), 0);  // closing drops what is pending
}

TEST_F(Lines, AssignedColumnsOfAnInsert) {
    // This test never assigns HEAD_NO, and a required field without a value would make the post
    // fail.
    headNo.SetRequired(false);
    cds.CreateDataSet();
    cds.Append();
    lineNo.SetAsString("01");
    lineName.Clear();
    cds.Post();
    ASSERT_EQ(cds.ChangeCount(), 1);
    // Clear counts as an assignment, so LINE_NAME is marked although its value is null; HEAD_NO is
    // just as null but was never touched.
    EXPECT_EQ(cds.PendingChanges()[0].assigned, (std::vector<bool>{false, true, true}));
}

TEST_F(Lines, RefreshAndApplyNeedAProviderOrNothingPending) {
    cds.CreateDataSet();
    AddLine("H", "01", "a");
    try {
        cds.Refresh();
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Must apply updates before refreshing data");
    }
    EXPECT_THROW(cds.ApplyUpdates(0), db::EDatabaseError);
    // Both refused calls leave the working copy as it was: the one row and its one pending insert
    // are still there.
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(cds.RecordCount(), 1);
}
