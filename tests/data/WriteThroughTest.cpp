#include <gtest/gtest.h>

#include "HeadDataFixture.h"
#include "os/CodePage.h"

using datatest::HeadDataTest;
using datatest::Rows;
using Strings = std::vector<std::string>;

namespace {

// Runs `post` and returns the text it raised ("" when it raised nothing).
std::string Raised(const std::function<void()>& post) {
    try {
        post();
    } catch (const EDatabaseError& e) {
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
    EXPECT_EQ(Raised([&] { h.CDS_DataSub.Post(); }),
              "Field '" + os::Utf8ToAnsi("序") + "' must have a value");
    EXPECT_EQ(h.CDS_DataSub.State(), db::dsInsert);
    EXPECT_EQ(h.CDS_DataSubLINE_NAME.AsString(), "typed");
    EXPECT_EQ(Lines(), Rows{});

    h.CDS_DataMaster.Append();
    EXPECT_EQ(Raised([&] { h.CDS_DataMaster.Post(); }),
              "Field '" + os::Utf8ToAnsi("代號") + "' must have a value");
}

TEST_F(HeadDataTest, ARefusedWriteIsReportedAndStaysPending) {
    database.AddHead("H", std::nullopt);
    database.AddLine("H", "01", std::string("twin"));
    database.AddLine("H", "01", std::string("twin"));
    database.AddLine("H", "02", std::string("mine"));
    data::HeadData& h = Open();
    auto& lines = h.CDS_DataSub;
    const Rows before = Lines();

    lines.First();
    lines.Edit();
    h.CDS_DataSubLINE_NAME.SetAsString("changed");
    EXPECT_EQ(Raised([&] { lines.Post(); }), "Update affected more than 1 record.");
    EXPECT_EQ(lines.State(), db::dsBrowse);
    EXPECT_EQ(lines.ChangeCount(), 1);
    EXPECT_EQ(Lines(), before);

    // The next post sends the refused change first and fails on it again.
    database.Execute("update VELMORA_S set LINE_NAME = 'theirs' where LINE_NO = '02'");
    lines.Last();
    lines.Edit();
    h.CDS_DataSubLINE_NAME.SetAsString("again");
    EXPECT_EQ(Raised([&] { lines.Post(); }), "Update affected more than 1 record.");
    EXPECT_EQ(lines.ChangeCount(), 2);
    EXPECT_EQ(Raised([&] { lines.Refresh(); }), "Must apply updates before refreshing data");

    // The follow drops what is pending, unwritten.
    h.CDS_DataMaster.First();
    EXPECT_EQ(lines.ChangeCount(), 0);
    EXPECT_EQ(ShownLines(), (Strings{"twin", "twin", "theirs"}));

    // A row another user changed since the fetch is not found.
    database.Execute("update VELMORA_S set LINE_NAME = 'moved' where LINE_NO = '02'");
    lines.Last();
    EXPECT_EQ(Raised([&] { lines.Delete(); }), "Record not found or changed by another user");
    EXPECT_EQ(lines.ChangeCount(), 1);
    EXPECT_EQ(lines.RecordCount(), 2);
    lines.Append();
    h.CDS_DataSubLINE_NO.SetAsString("03");
    EXPECT_EQ(Raised([&] { lines.Post(); }), "Record not found or changed by another user");
    EXPECT_EQ(lines.RecordCount(), 3);  // a pending line counts
    EXPECT_EQ(Lines(), (Rows{{"H", "01", "twin"}, {"H", "01", "twin"}, {"H", "02", "moved"}}));
}

TEST_F(HeadDataTest, TheRecordCountLeavesOutALineBeingTyped) {
    database.Execute("create unique index LINES_UNIQUE on VELMORA_S (HEAD_NO, LINE_NO)");
    database.AddHead("H", std::nullopt);
    database.AddLine("H", "01", std::nullopt);
    data::HeadData& h = Open();
    auto& lines = h.CDS_DataSub;
    EXPECT_EQ(lines.RecordCount(), 1);
    lines.Append();
    h.CDS_DataSubLINE_NO.SetAsString("01");
    EXPECT_EQ(lines.RecordCount(), 1);             // being typed
    EXPECT_NE(Raised([&] { lines.Post(); }), "");  // refused by the database
    EXPECT_EQ(lines.RecordCount(), 2);
    lines.Delete();  // the refused line: nothing to write, nothing pending
    EXPECT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.ChangeCount(), 0);
    EXPECT_EQ(Lines(), (Rows{{"H", "01", std::nullopt}}));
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
    h.CDS_DataMasterHEAD_NO.SetAsString("a" + times(10));  // 21 bytes
    h.CDS_DataMasterHEAD_NAME.SetAsString(times(26));      // 52 bytes
    h.CDS_DataMaster.Post();
    EXPECT_EQ(Heads(), (Rows{{"a" + times(9), times(25)}}));
    h.CDS_DataMaster.First();  // the follow, now with the stored code

    struct Case {
        std::string no, name;
        std::string storedNo, storedName;
    };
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
    EXPECT_EQ(Lines(), (Rows{{"H", "01", "one"}, {"H", "04", ""}}));
    EXPECT_EQ(Heads(), (Rows{{"H", "named"}}));
}
