#include <gtest/gtest.h>

#include <algorithm>

#include "HeadDataFixture.h"
#include "os/CodePage.h"

using velmora::test::HeadDataTest;
using velmora::test::Rows;
using Strings = std::vector<std::string>;

namespace {

// Runs `post` and returns the text it raised ("" when it raised nothing).
std::string Raised(const std::function<void()>& post) {
    try {
        post();
    } catch (const db::EDatabaseError& e) {
        return e.what();
    }
    return {};
}

}  // namespace

TEST_F(HeadDataTest, EveryPostAndDeleteOfALineIsWrittenAtOnce) {
    database.AddHead("H", std::nullopt);
    database.AddLine("H", "01", std::nullopt);
    data::HeadData& h = Open();
    auto& lines = h.CDS_DataSub;

    lines.Append();
    EXPECT_EQ(h.CDS_DataSubHEAD_NO.AsString(), "H");  // the new line takes the head's code
    h.CDS_DataSubLINE_NO.SetAsString("02");
    h.CDS_DataSubLINE_NAME.SetAsString("two");
    lines.Post();
    EXPECT_EQ(Lines(), (Rows{{"H", "01", std::nullopt}, {"H", "02", "two"}}));

    lines.First();
    lines.Edit();
    h.CDS_DataSubLINE_NAME.SetAsString("one");
    lines.Post();
    EXPECT_EQ(Lines(), (Rows{{"H", "01", "one"}, {"H", "02", "two"}}));

    lines.Last();
    lines.Delete();
    // After the first delete the cursor stands on the line that is left, so the second delete
    // removes that one and the dataset ends up open and empty.
    lines.Delete();
    EXPECT_EQ(Lines(), Rows{});
    EXPECT_TRUE(lines.Active());
    EXPECT_EQ(lines.RecordCount(), 0);
    EXPECT_EQ(lines.ChangeCount(), 0);
}

TEST_F(HeadDataTest, ALineWithoutSequenceCodeIsRefusedAtPost) {
    database.AddHead("H", std::nullopt);
    data::HeadData& h = Open();
    h.CDS_DataSub.Append();
    h.CDS_DataSubLINE_NAME.SetAsString("typed");
    // The message names the field by its label, not its column name. The label is written here as
    // UTF-8 and must be converted, since the message is in the ANSI code page.
    EXPECT_EQ(Raised([&] { h.CDS_DataSub.Post(); }),
              "Field '" + os::Utf8ToAnsi("序") + "' must have a value");
    // The refusal leaves the new line in insert state with the typed text, and nothing is written.
    EXPECT_EQ(h.CDS_DataSub.State(), db::dsInsert);
    EXPECT_EQ(h.CDS_DataSubLINE_NAME.AsString(), "typed");
    EXPECT_EQ(Lines(), Rows{});

    h.CDS_DataMaster.Append();
    EXPECT_EQ(Raised([&] { h.CDS_DataMaster.Post(); }),
              "Field '" + os::Utf8ToAnsi("代號") + "' must have a value");
}

// The lines of these tests: a narrower text column, a rule on its text,
// a rule checked only at commit, and two identical lines.
class RefusedWriteTest : public HeadDataTest {
protected:
    RefusedWriteTest() {
        // The table is made anew without a key, so two identical lines can exist. The exception
        // must be created before the trigger that names it. The trigger lets the update of a
        // "late" line succeed and fails only the commit after it, which gives a refusal later than
        // a CHECK does.
        database.Execute("drop table VELMORA_S");
        database.Execute(
            "create table VELMORA_S (HEAD_NO varchar(20) not null, LINE_NO varchar(2) not null,"
            " LINE_NAME varchar(8) check (LINE_NAME is distinct from 'bad'))");
        database.Execute("create exception LINE_REFUSED 'late lines are refused'");
        database.Execute(
            "create trigger LINES_AT_COMMIT on transaction commit as begin"
            " if (exists(select 1 from VELMORA_S where LINE_NAME = 'late'))"
            " then exception LINE_REFUSED; end");
        database.AddHead("H", std::nullopt);
        database.AddLine("H", "01", std::string("twin"));
        database.AddLine("H", "01", std::string("twin"));
        database.AddLine("H", "02", std::string("two"));
        database.AddLine("H", "03", std::string("three"));
    }

    // Gives line `lineNo` (the first of that code) the text `name`, or
    // appends a line "04" with it when `lineNo` is empty, and posts it.
    std::string Write(const std::string& lineNo, const std::string& name) {
        data::HeadData& h = *heads;
        if (lineNo.empty()) {
            h.CDS_DataSub.Append();
            h.CDS_DataSubLINE_NO.SetAsString("04");
        } else {
            EXPECT_TRUE(h.CDS_DataSub.Locate("LINE_NO", lineNo));
            h.CDS_DataSub.Edit();
        }
        h.CDS_DataSubLINE_NAME.SetAsString(name);
        return Raised([&] { h.CDS_DataSub.Post(); });
    }
    // Writes line `lineNo` (the first of that code) with `name`, or deletes
    // it when `deleting`.
    std::string WriteOrDelete(bool deleting, const std::string& lineNo, const std::string& name) {
        if (!deleting) return Write(lineNo, name);
        return Raised([&] {
            EXPECT_TRUE(heads->CDS_DataSub.Locate("LINE_NO", lineNo));
            heads->CDS_DataSub.Delete();
        });
    }
    // What the line dataset shows is what the database holds.
    void ExpectShownAsStored() {
        Strings stored;
        for (const auto& row : Lines()) stored.push_back(row[2].value_or(""));
        Strings shown = ShownLines();
        std::sort(stored.begin(), stored.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, stored);
    }
};

// Each way the database refuses a post: the line stays open as the user
// left it, nothing stays pending, so another line is written on its own;
// cancelling gives the line back as stored and a correction is written.
TEST_F(RefusedWriteTest, ARefusedPostStaysOpenForCorrectionAndBlocksNoOtherLine) {
    struct Case {
        const char* what;
        const char* lineNo;  // empty: a new line
        const char* refused;
        const char* shown;  // part of the text the user is shown
        const char* corrected;
    };
    const Case cases[] = {
        {"a CHECK constraint", "02", "bad", "CHECK", "good"},
        {"a text longer than its column", "03", "too long!", "truncation", "short"},
        {"a rule checked at commit", "02", "late", "late lines are refused", "early"},
        {"a new line", "", "bad", "CHECK", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data::HeadData& h = Open();
        auto& lines = h.CDS_DataSub;
        const Rows before = Lines();
        const int count = lines.RecordCount();

        EXPECT_NE(Write(c.lineNo, c.refused).find(c.shown), std::string::npos);
        EXPECT_EQ(lines.State(), *c.lineNo ? db::dsEdit : db::dsInsert);
        EXPECT_EQ(h.CDS_DataSubLINE_NAME.AsString(), c.refused);
        EXPECT_EQ(lines.ChangeCount(), 0);
        EXPECT_EQ(lines.RecordCount(), count) << "only stored lines count";
        EXPECT_EQ(Lines(), before);
        EXPECT_FALSE(h.SQLConnection1.InTransaction());
        EXPECT_NE(Raised([&] { lines.Post(); }), "") << "posting again retries";
        EXPECT_NE(Raised([&] { lines.Next(); }), "") << "leaving posts it again";
        EXPECT_EQ(lines.State(), *c.lineNo ? db::dsEdit : db::dsInsert);

        lines.Cancel();
        EXPECT_EQ(lines.State(), db::dsBrowse);
        ExpectShownAsStored();
        EXPECT_EQ(Write("03", "other"), "") << "another line is written on its own";
        EXPECT_EQ(Count("LINE_NAME = 'other'"), 1);

        if (c.corrected) {
            EXPECT_NE(Write(c.lineNo, c.refused), "");
            h.CDS_DataSubLINE_NAME.SetAsString(c.corrected);
            EXPECT_EQ(Raised([&] { lines.Post(); }), "");
            EXPECT_EQ(Count(std::string("LINE_NAME = '") + c.corrected + "'"), 1);
        }
        ExpectShownAsStored();
        heads.reset();
        database.Execute("update VELMORA_S set LINE_NAME = 'three' where LINE_NO = '03'");
        database.Execute("delete from VELMORA_S where LINE_NO = '04'");
        database.Execute("update VELMORA_S set LINE_NAME = 'two' where LINE_NO = '02'");
    }
}

TEST_F(RefusedWriteTest, ARefusedDeletePutsTheLineBackAsStored) {
    database.Execute("create exception LINE_KEPT 'this line is kept'");
    database.Execute(
        "create trigger LINES_KEPT for VELMORA_S before delete as begin"
        " if (old.LINE_NAME = 'two') then exception LINE_KEPT; end");
    data::HeadData& h = Open();
    auto& lines = h.CDS_DataSub;
    ASSERT_TRUE(lines.Locate("LINE_NO", "02"));
    const std::string shown = Raised([&] { lines.Delete(); });
    EXPECT_NE(shown.find("this line is kept"), std::string::npos) << shown;
    EXPECT_EQ(lines.State(), db::dsBrowse);
    EXPECT_EQ(lines.RecNo(), 3);
    EXPECT_EQ(h.CDS_DataSubLINE_NAME.AsString(), "two");
    EXPECT_EQ(lines.RecordCount(), 4);
    EXPECT_EQ(lines.ChangeCount(), 0);
    ExpectShownAsStored();
    lines.Last();
    EXPECT_EQ(Raised([&] { lines.Delete(); }), "") << "another line is deleted on its own";
    EXPECT_EQ(Count("LINE_NO = '03'"), 0);
}

// Two identical lines (the table has no key, so two clerks may add the
// same line): changing or deleting either writes exactly one of them.
TEST_F(RefusedWriteTest, IdenticalLinesAreChangedAndDeletedOneAtATime) {
    struct Case {
        const char* what;
        bool deleting;
        Rows after;
    };
    const Case cases[] = {
        {"change",
         false,
         {{"H", "01", "single"}, {"H", "01", "twin"}, {"H", "02", "two"}, {"H", "03", "three"}}},
        {"delete", true, {{"H", "01", "twin"}, {"H", "02", "two"}, {"H", "03", "three"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data::HeadData& h = Open();
        auto& lines = h.CDS_DataSub;
        EXPECT_EQ(WriteOrDelete(c.deleting, "01", "single"), "");
        EXPECT_EQ(lines.State(), db::dsBrowse);
        EXPECT_EQ(lines.ChangeCount(), 0);
        EXPECT_EQ(Lines(), c.after);
        ExpectShownAsStored();
        heads.reset();
        database.Execute("delete from VELMORA_S where LINE_NO = '01'");
        database.AddLine("H", "01", std::string("twin"));
        database.AddLine("H", "01", std::string("twin"));
    }
}

// A line that another user changed or removed since it was read: the
// user's stale change is dropped, the lines are read again and the user is
// told; a new change of what the database now holds is written.
TEST_F(RefusedWriteTest, ALineAnotherUserChangedOrRemovedIsReadAgain) {
    struct Case {
        const char* what;
        const char* otherUser;
        bool deleting;
        const char* lineNo;  // written again afterwards, when it is still there
    };
    const Case cases[] = {
        {"edit of a changed line", "update VELMORA_S set LINE_NAME = 'theirs' where LINE_NO = '02'",
         false, "02"},
        {"edit of a removed line", "delete from VELMORA_S where LINE_NO = '02'", false, nullptr},
        {"delete of a changed line",
         "update VELMORA_S set LINE_NAME = 'theirs' where LINE_NO = '02'", true, "02"},
        {"delete of a removed line", "delete from VELMORA_S where LINE_NO = '02'", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data::HeadData& h = Open();
        auto& lines = h.CDS_DataSub;
        database.Execute(c.otherUser);
        EXPECT_EQ(WriteOrDelete(c.deleting, "02", "mine"),
                  "Record not found or changed by another user");
        EXPECT_EQ(lines.State(), db::dsBrowse);
        EXPECT_EQ(lines.ChangeCount(), 0);
        EXPECT_EQ(lines.RecordCount(), static_cast<int>(Lines().size()));
        ExpectShownAsStored();
        EXPECT_EQ(Count("LINE_NAME = 'mine'"), 0);
        if (c.lineNo) {
            EXPECT_EQ(h.CDS_DataSubLINE_NO.AsString(), "02") << "the cursor stays on the line";
            EXPECT_EQ(Write(c.lineNo, "mine"), "");
            EXPECT_EQ(Count("LINE_NAME = 'mine'"), 1);
        }
        EXPECT_EQ(Write("03", "other"), "");
        EXPECT_EQ(Count("LINE_NAME = 'other'"), 1);
        heads.reset();
        database.Execute("delete from VELMORA_S where LINE_NO in ('02', '03')");
        database.AddLine("H", "02", std::string("two"));
        database.AddLine("H", "03", std::string("three"));
    }
}

TEST_F(HeadDataTest, TextIsStoredCutToItsFieldsBytes) {
    const std::string ch = "\xA4\xA4";  // one Big5 character
    auto times = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += ch;
        return s;
    };
    data::HeadData& h = Open();
    h.CDS_DataMaster.Append();
    // The cut never splits a character. 21 bytes become 19, "a" and nine whole characters, since a
    // twentieth byte would be half of the tenth. The name's 52 bytes become 50, which is 25 whole
    // characters.
    h.CDS_DataMasterHEAD_NO.SetAsString("a" + times(10));  // 21 bytes
    h.CDS_DataMasterHEAD_NAME.SetAsString(times(26));      // 52 bytes
    h.CDS_DataMaster.Post();
    EXPECT_EQ(Heads(), (Rows{{"a" + times(9), times(25)}}));
    h.CDS_DataMaster.First();  // the follow, now with the stored code

    struct Case {
        std::string no, name;
        std::string storedNo, storedName;
    };
    // Both fields are tried with the limit falling between two characters and inside one. Four
    // bytes of code are cut to 2 and three bytes to 1; 102 bytes of name are cut to 100 and 101
    // bytes to 99.
    const std::vector<Case> cases = {
        {times(2), times(51), ch, times(50)},
        {"1" + ch, "a" + times(50), "1", "a" + times(49)},
    };
    for (const Case& c : cases) {
        h.CDS_DataSub.Append();
        h.CDS_DataSubLINE_NO.SetAsString(c.no);
        h.CDS_DataSubLINE_NAME.SetAsString(c.name);
        h.CDS_DataSub.Post();
    }
    EXPECT_EQ(Lines(),
              (Rows{{"a" + times(9), "1", "a" + times(49)}, {"a" + times(9), ch, times(50)}}));
}

// Other programs store empty text where ours stores none: such a row is
// found by what it holds, so it can be changed and deleted like any other.
TEST_F(HeadDataTest, ARowHoldingEmptyTextCanBeChangedAndDeleted) {
    // An empty string is stored as empty text, unlike std::nullopt, which stores no value. A
    // search for "no value" would not find these rows.
    database.AddHead("H", std::string());
    database.AddLine("H", "01", std::string());
    database.AddLine("H", "02", std::string());
    database.AddLine("H", "03", std::string());
    data::HeadData& h = Open();
    auto& lines = h.CDS_DataSub;
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"a line's text set",
         [&] {
             // A failed ASSERT leaves only this lambda, so Raised would still return an empty
             // text, but the test is marked as failed all the same.
             ASSERT_TRUE(lines.Locate("LINE_NO", "01"));
             lines.Edit();
             h.CDS_DataSubLINE_NAME.SetAsString("one");
             lines.Post();
         }},
        {"a line's sequence code changed",
         [&] {
             ASSERT_TRUE(lines.Locate("LINE_NO", "02"));
             lines.Edit();
             h.CDS_DataSubLINE_NO.SetAsString("04");
             lines.Post();
         }},
        {"a line deleted",
         [&] {
             ASSERT_TRUE(lines.Locate("LINE_NO", "03"));
             lines.Delete();
         }},
        {"the head's description set",
         [&] {
             h.CDS_DataMaster.Edit();
             h.CDS_DataMasterHEAD_NAME.SetAsString("named");
             h.CDS_DataMaster.Post();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Raised(c.write), "");
    }
    // Line "04" is the former "02". Its text was not touched and must still be empty text, not
    // turned into a missing value by the write of the other field.
    EXPECT_EQ(Lines(), (Rows{{"H", "01", "one"}, {"H", "04", ""}}));
    EXPECT_EQ(Heads(), (Rows{{"H", "named"}}));
}
