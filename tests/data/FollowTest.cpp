/*
 * Checks how the lines dataset follows the current record of the heads dataset. A test first puts
 * any rows it needs into `database`, then calls Open(), works on the datasets as a user would, and
 * compares the lines shown and the number of line reads with what is expected; Heads(), Lines()
 * and Count() show what was stored. The lines are read again when the heads dataset moves to a
 * record, not when the head's code is filled in or posted, and several expected results rest on
 * that.
 */
#include <gtest/gtest.h>

#include "HeadDataFixture.h"

using velmora::test::HeadDataTest;
using velmora::test::Rows;
using Strings = std::vector<std::string>;

TEST_F(HeadDataTest, TheLineFollowRunsWhenTheCurrentHeadChanges) {
    database.AddHead("B", std::string("second"));
    database.AddHead("A", std::string("first"));
    database.AddHead("C", std::nullopt);
    database.AddLine("A", "01", std::string("a1"));
    database.AddLine("A", "02", std::string("a2"));
    database.AddLine("B", "01", std::string("b1"));
    // A line with an empty head code, so that a head just appended, whose code is still empty, has
    // a line to show.
    database.AddLine("", "01", std::string("no head"));

    data::HeadData& h = Open();
    EXPECT_EQ(lineReads, 2);  // once for the open, once for the first head
    EXPECT_EQ(h.CDS_DataMasterHEAD_NO.AsString(), "A");  // key order
    EXPECT_EQ(ShownLines(), (Strings{"a1", "a2"}));

    struct Step {
        const char* what;
        std::function<void()> run;
        int reads;
        Strings lines;
    };
    auto& m = h.CDS_DataMaster;
    // Each step starts where the one before it stopped. From A the first steps go to B, to C
    // (which has no lines), nowhere, back to B, to A and to B. The bookmark step reads twice, once
    // for First and once for the return; a successful locate reads even when it finds the current
    // head.
    const std::vector<Step> steps = {
        {"next", [&] { m.Next(); }, 1, {"b1"}},
        {"last", [&] { m.Last(); }, 1, {}},
        {"next at the end", [&] { m.Next(); }, 0, {}},
        {"prior", [&] { m.Prior(); }, 1, {"b1"}},
        {"first", [&] { m.First(); }, 1, {"a1", "a2"}},
        {"by a distance", [&] { m.MoveBy(1); }, 1, {"b1"}},
        {"to a bookmark",
         [&] {
             auto b = m.GetBookmark();
             m.First();
             m.GotoBookmark(b);
         },
         2,
         {"b1"}},
        {"locate the current head", [&] { m.Locate("Head_no", "B"); }, 1, {"b1"}},
        {"locate nothing", [&] { m.Locate("Head_no", "Z"); }, 0, {"b1"}},
        {"edit cancelled",
         [&] {
             m.Edit();
             h.CDS_DataMasterHEAD_NAME.SetAsString("x");
             m.Cancel();
         },
         0,
         {"b1"}},
        {"append: the new head's code is still empty", [&] { m.Append(); }, 1, {"no head"}},
        {"insert cancelled", [&] { m.Cancel(); }, 1, {"b1"}},
        {"append and post",
         [&] {
             // The one read happens at the append, with the code still empty. Neither setting D
             // nor the post reads again, so the line of the empty code stays shown.
             m.Append();
             h.CDS_DataMasterHEAD_NO.SetAsString("D");
             m.Post();
         },
         1,
         {"no head"}},
        {"delete", [&] { m.Delete(); }, 1, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        int before = lineReads;
        step.run();
        EXPECT_EQ(lineReads - before, step.reads);
        EXPECT_EQ(ShownLines(), step.lines);
    }
    EXPECT_EQ(Heads(), (Rows{{"A", "first"}, {"B", "second"}, {"C", std::nullopt}}));
}

TEST_F(HeadDataTest, NoHeadsLeavesTheLinesOpenAndEmpty) {
    data::HeadData& h = Open();
    // Just the read of the open: there is no first head to move to.
    EXPECT_EQ(lineReads, 1);
    EXPECT_TRUE(h.CDS_DataSub.Active());
    EXPECT_EQ(h.CDS_DataSub.RecordCount(), 0);
    EXPECT_EQ(h.CDS_DataMasterHEAD_NO.AsString(), "");

    // A line then takes the empty code, which is no value: refused at post.
    h.CDS_DataSub.Append();
    EXPECT_TRUE(h.CDS_DataSubHEAD_NO.IsNull());
    h.CDS_DataSubLINE_NO.SetAsString("01");
    try {
        h.CDS_DataSub.Post();
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'HEAD_NO' must have a value");
    }
    EXPECT_EQ(Lines(), Rows{});
}

TEST_F(HeadDataTest, AHeadAddedAtStartUpKeepsTheLinesOfTheEmptyCode) {
    database.AddHead("A", std::nullopt);
    database.AddLine("NEW", "01", std::string("already there"));
    data::HeadData& h = Open();
    if (!h.CDS_DataMaster.Locate("Head_no", "NEW")) {
        h.CDS_DataMaster.Append();
        h.CDS_DataMasterHEAD_NO.SetAsString("NEW");
        h.CDS_DataMasterHEAD_NAME.SetAsString("named");
        h.CDS_DataMaster.Post();
    }
    EXPECT_EQ(Heads(), (Rows{{"A", std::nullopt}, {"NEW", "named"}}));
    EXPECT_EQ(h.CDS_DataMasterHEAD_NO.AsString(), "NEW");
    EXPECT_EQ(ShownLines(), Strings{});  // read while the code was empty

    // The test gives no head code here; the new line takes NEW from the current head.
    h.CDS_DataSub.Append();
    h.CDS_DataSubLINE_NO.SetAsString("02");
    h.CDS_DataSub.Post();
    EXPECT_EQ(Lines(), (Rows{{"NEW", "01", "already there"}, {"NEW", "02", std::nullopt}}));
}

// The open reads the heads and the first head's lines back to back in one
// short transaction; it has ended when the open returns, also when the open
// fails after a read: no transaction of the dialog's stays open while the
// user works.
TEST_F(HeadDataTest, TheOpenLeavesNoTransactionOpen) {
    database.AddHead("A", std::string("first"));
    database.AddLine("A", "01", std::string("a1"));
    // Counts the transactions of the other attachments; the one running this query is left out.
    const auto openElsewhere = [&] {
        return database.Query(
            "select count(*) from mon$transactions where mon$attachment_id <> current_connection");
    };

    data::HeadData& h = Open();
    EXPECT_EQ(lineReads, 2);
    EXPECT_EQ(ShownLines(), (Strings{"a1"}));
    EXPECT_EQ(openElsewhere(), (Rows{{"0"}}));
    h.CDS_DataSub.Append();
    h.CDS_DataSubLINE_NO.SetAsString("02");
    h.CDS_DataSub.Post();
    EXPECT_EQ(Count("LINE_NO = '02'"), 1);
    EXPECT_EQ(openElsewhere(), (Rows{{"0"}}));

    // `h` must not be used from here on; the next Open() fills `heads` anew.
    heads.reset();
    database.Execute("alter table VELMORA_S drop LINE_NAME");
    EXPECT_THROW(Open(), db::EDatabaseError) << "the lines have no column for a declared field";
    // The connection is still up, so the zero below comes from an ended transaction and not from a
    // disconnect.
    EXPECT_TRUE(heads->SQLConnection1.Connected());
    EXPECT_EQ(openElsewhere(), (Rows{{"0"}}));
}
