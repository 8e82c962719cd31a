/*
 * Pins down how a dataset behaves while it is navigated, edited and closed, and what the sources
 * and links attached to it are told. The tests act on the dataset and its fields, then look at the
 * result from three sides: the dataset's own state, the event names gathered by RecordEvents, and
 * the notifications kept by the recording link. Each test opens the dataset itself, and the event
 * or notification list is emptied or started just before the step under test, so that setup does
 * not show up in it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "db/DatabaseError.h"

using namespace db;
using velmora::test::Lines;
using Strings = std::vector<std::string>;

TEST_F(Lines, NavigationKeepsBofEofAndRecNo) {
    cds.CreateDataSet();
    EXPECT_TRUE(cds.IsEmpty());
    EXPECT_TRUE(cds.Bof() && cds.Eof());
    EXPECT_EQ(cds.RecNo(), 0);
    // All three rows share the same codes; the dataset itself does not insist on unique keys, so
    // only the name tells them apart.
    for (const char* name : {"a", "b", "c"}) AddLine("H", "01", name);
    EXPECT_EQ(cds.RecordCount(), 3);

    cds.First();
    EXPECT_TRUE(cds.Bof());
    EXPECT_FALSE(cds.Eof());
    Strings seen;
    for (cds.First(); !cds.Eof(); cds.Next()) seen.push_back(lineName.AsString());
    EXPECT_EQ(seen, (Strings{"a", "b", "c"}));
    // Eof is a flag and not a place behind the rows: the Next that found nothing more left the
    // cursor on row 3.
    EXPECT_EQ(cds.RecNo(), 3);

    cds.First();
    EXPECT_EQ(cds.MoveBy(2), 2);
    EXPECT_FALSE(cds.Eof());  // onto the last row, not past it
    cds.First();
    // MoveBy returns the steps really made: from row 1 of 3, five are asked for and two are
    // possible.
    EXPECT_EQ(cds.MoveBy(5), 2);
    EXPECT_EQ(cds.RecNo(), 3);
    EXPECT_TRUE(cds.Eof());  // asked to go past the end
    EXPECT_EQ(cds.MoveBy(1), 0);
    EXPECT_TRUE(cds.Eof());
    // Backwards the count is negative: from row 3, seven steps up stop at row 1 after two.
    EXPECT_EQ(cds.MoveBy(-7), -2);
    EXPECT_EQ(lineName.AsString(), "a");
    cds.Prior();
    EXPECT_TRUE(cds.Bof());
    cds.SetRecNo(2);
    EXPECT_EQ(lineName.AsString(), "b");
}

TEST_F(Lines, EventsComeInTheirOrder) {
    cds.CreateDataSet();
    AddLine("H", "01", "a");
    AddLine("H", "02", "b");
    RecordEvents();
    struct Case {
        const char* what;
        std::function<void()> run;
        Strings expected;
    };
    // The cases form one chain, each starting from the row and state the one before left, so they
    // cannot be reordered. The first begins on 02, where AddLine stopped. The delete later removes
    // 02 and leaves 01, so the locate that follows finds the row it is already on and still fires
    // the scroll events, just as a repeated First does. Prior and Next fire nothing when they
    // cannot move.
    const std::vector<Case> cases = {
        {"first", [&] { cds.First(); }, {"BeforeScroll", "AfterScroll"}},
        {"first again", [&] { cds.First(); }, {"BeforeScroll", "AfterScroll"}},
        {"prior at the top", [&] { cds.Prior(); }, {}},
        {"next", [&] { cds.Next(); }, {"BeforeScroll", "AfterScroll"}},
        {"next at the end", [&] { cds.Next(); }, {}},
        {"append",
         [&] { cds.Append(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}},
        {"cancel insert", [&] { cds.Cancel(); }, {"BeforeCancel", "AfterCancel", "AfterScroll"}},
        {"edit", [&] { cds.Edit(); }, {"BeforeEdit", "AfterEdit"}},
        {"cancel edit", [&] { cds.Cancel(); }, {"BeforeCancel", "AfterCancel"}},
        {"edit and post",
         [&] {
             cds.Edit();
             lineName.SetAsString("x");
             cds.Post();
         },
         {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}},
        {"delete",
         [&] { cds.Delete(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
        {"locate found", [&] { cds.Locate("LINE_NO", "01"); }, {"BeforeScroll", "AfterScroll"}},
        {"locate not found", [&] { cds.Locate("LINE_NO", "09"); }, {}},
        {"close and open",
         [&] {
             cds.Close();
             cds.CreateDataSet();
         },
         {"BeforeClose", "AfterClose", "BeforeOpen", "AfterOpen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        c.run();
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(Lines, InsertShowsTheNewRowAtItsPlaceAndCancelRestores) {
    cds.CreateDataSet();
    for (const char* name : {"a", "b", "c"}) AddLine("H", "01", name);
    cds.SetRecNo(2);
    // Insert opens the new row in front of the current one. RecNo counts from 1 and ActiveRow from
    // 0, so the row takes display index 1 and pushes "b" to index 2.
    cds.Insert();
    EXPECT_EQ(cds.State(), dsInsert);
    EXPECT_EQ(cds.RecordCount(), 3);  // the unposted row is not counted
    EXPECT_EQ(cds.DisplayRowCount(), 4);
    EXPECT_EQ(cds.ActiveRow(), 1);
    lineName.SetAsString("new");
    EXPECT_EQ(Names(), (Strings{"a", "new", "b", "c"}));
    cds.Cancel();
    EXPECT_EQ(Names(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(lineName.AsString(), "b");

    cds.Append();
    // Append places the row behind the three stored ones whatever the cursor was on, here "b".
    EXPECT_EQ(cds.ActiveRow(), 3);
    lineName.SetAsString("d");
    EXPECT_EQ(Names(), (Strings{"a", "b", "c", "d"}));
    cds.Cancel();
    EXPECT_EQ(lineName.AsString(), "b");  // back where the append began
}

TEST_F(Lines, EditShowsTheBufferAndTheGridReadsWithoutMoving) {
    cds.CreateDataSet();
    for (const char* name : {"a", "b"}) AddLine("H", "01", name);
    cds.First();
    cds.Edit();
    lineName.SetAsString("A");
    // Started after the edit has begun, so any event in the list could only come from the reads
    // below.
    RecordEvents();
    // Row 0 is the one being edited and shows its unposted text; row 1 comes from the stored rows.
    EXPECT_EQ(Names(), (Strings{"A", "b"}));
    EXPECT_EQ(cds.RowText(1, lineName), "b");
    EXPECT_EQ(cds.RowText(7, lineName), "");  // outside: no value
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(cds.State(), dsEdit);
    cds.Cancel();
    EXPECT_EQ(Names(), (Strings{"a", "b"}));
}

TEST_F(Lines, EmptyTextIsNoValueAndTextIsCutByWholeCharacters) {
    cds.CreateDataSet();
    cds.Append();
    lineName.SetAsString("x");
    EXPECT_FALSE(lineName.IsNull());
    lineName.SetAsString("");
    EXPECT_TRUE(lineName.IsNull());
    EXPECT_EQ(lineName.AsString(), "");

    // Big5: "\xA4\xA4" is one character of two bytes.
    const std::string big5 = std::string(60, '\xA4');  // 30 characters
    struct Case {
        int size;
        std::string text, stored;
    };
    // A cut backs up one byte when it would split a character. With size 20, "a" and nine
    // characters make 19 bytes, and the twentieth would be half of the tenth. With size 100, "a"
    // and 49 characters make 99 bytes, hence 30 characters from the first copy and 19 (38 bytes)
    // from the second.
    const std::vector<Case> cases = {
        {20, big5, big5.substr(0, 20)},
        {50, big5, big5.substr(0, 50)},
        {2, big5, big5.substr(0, 2)},
        {100, big5, big5},
        {2, "1\xA4\xA4", "1"},  // never ends on the first byte of a character
        {20, "a" + big5, "a" + big5.substr(0, 18)},
        {50, std::string(49, 'x') + "\xA4\xA4", std::string(49, 'x')},
        {100, "a" + big5 + big5, "a" + big5 + big5.substr(0, 38)},
        {2, "123", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, text of " + std::to_string(c.text.size()));
        // The size is set before the text, so that each text is cut to the size of its own case.
        lineName.SetSize(c.size);
        lineName.SetAsString(c.text);
        EXPECT_EQ(lineName.AsString(), c.stored);
    }
    lineNo.SetSize(1);
    lineNo.SetAsString("\xA4\xA4");  // cut to nothing: no value
    EXPECT_TRUE(lineNo.IsNull());
}

TEST_F(Lines, RequiredFieldStopsThePostAndKeepsTheInput) {
    cds.CreateDataSet();
    // Fills HEAD_NO, which leaves LINE_NO as the one required field without a value.
    cds.OnNewRecord = [&](TDataSet&) { headNo.SetAsString("H"); };
    cds.Append();
    lineName.SetAsString("typed");
    link.heard.clear();
    try {
        cds.Post();
        FAIL() << "posted without a sequence code";
    } catch (const db::EDatabaseError& e) {
        // The message uses the display label the fixture gave LINE_NO. HEAD_NO has none, so
        // further down its field name appears instead.
        EXPECT_STREQ(e.what(), "Field '\xA7\xC7' must have a value");
    }
    // Looks for the focus request anywhere in the list, so other notifications around it do not
    // matter.
    EXPECT_NE(std::find(link.heard.begin(), link.heard.end(), "focus LINE_NO"), link.heard.end());
    EXPECT_EQ(cds.State(), dsInsert);
    EXPECT_EQ(lineName.AsString(), "typed");
    EXPECT_EQ(cds.RecordCount(), 0);

    lineNo.SetAsString("");  // empty text is no value: still refused
    EXPECT_THROW(cds.Post(), db::EDatabaseError);
    headNo.SetAsString("");
    try {
        cds.Post();
    } catch (const db::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'HEAD_NO' must have a value");  // first in order
    }
    headNo.SetAsString("H");
    lineNo.SetAsString("01");
    cds.Post();
    EXPECT_EQ(cds.RecordCount(), 1);
}

TEST_F(Lines, LeavingANewRecordPostsItOnlyWhenTyped) {
    cds.CreateDataSet();
    cds.OnNewRecord = [&](TDataSet&) { headNo.SetAsString("H"); };
    AddLine("H", "01", "a");
    cds.Append();  // only the default from the new-record handler
    // What the OnNewRecord handler assigns does not count as typing, so First drops this row
    // without posting it. The one row and one change counted below are those of AddLine.
    EXPECT_FALSE(cds.Modified());
    cds.First();
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.ChangeCount(), 1);

    cds.Append();
    // One assignment outside the handler marks the record as modified. With HEAD_NO filled by the
    // handler, both required fields have values and the post that First triggers succeeds.
    lineNo.SetAsString("02");
    cds.First();  // typed: posted
    EXPECT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.State(), dsBrowse);
}

TEST_F(Lines, BookmarksFollowTheirRows) {
    cds.CreateDataSet();
    for (const char* name : {"a", "b", "c"}) AddLine("H", "01", name);
    cds.SetRecNo(2);
    TBookmark b = cds.GetBookmark();
    cds.First();
    // The new row goes in before "a", so "b" moves from RecNo 2 to 3 while its bookmark still
    // finds it.
    cds.Insert();
    headNo.SetAsString("H");
    lineNo.SetAsString("00");
    cds.Post();
    cds.GotoBookmark(b);
    EXPECT_EQ(lineName.AsString(), "b");
    EXPECT_EQ(cds.RecNo(), 3);
    cds.Delete();
    EXPECT_FALSE(cds.BookmarkValid(b));
    // A bookmark of a deleted row raises an error and does not fall back to a neighbouring row;
    // BookmarkValid asks the same question without throwing.
    EXPECT_THROW(cds.GotoBookmark(b), db::EDatabaseError);
}

TEST_F(Lines, DeleteLeavesTheNextRowCurrentAndTheLastOneEmpty) {
    cds.CreateDataSet();
    for (const char* name : {"a", "b"}) AddLine("H", "01", name);
    cds.First();
    cds.Delete();
    EXPECT_EQ(lineName.AsString(), "b");
    cds.Delete();
    EXPECT_TRUE(cds.IsEmpty());
    EXPECT_EQ(cds.RecordCount(), 0);
    EXPECT_TRUE(cds.Active());
    // With no row left the dataset stays open and its fields read as empty text. Delete throws in
    // this state, while Edit turns into an insert.
    EXPECT_EQ(lineName.AsString(), "");
    EXPECT_THROW(cds.Delete(), db::EDatabaseError);
    cds.Edit();  // on an empty dataset: a new record
    EXPECT_EQ(cds.State(), dsInsert);
}

TEST_F(Lines, LinksHearStateScrollAndFieldChanges) {
    link.heard.clear();
    cds.CreateDataSet();
    EXPECT_TRUE(link.Active());
    AddLine("H", "01", "a");
    AddLine("H", "02", "b");
    link.heard.clear();
    cds.First();
    // AddLine left the cursor on the second row, so First moves up by one and the distance is
    // negative.
    EXPECT_EQ(link.heard, (Strings{"scrolled -1"}));
    link.heard.clear();
    cds.Edit();
    EXPECT_TRUE(link.Editing());
    lineName.SetAsString("z");
    cds.Post();
    // The same "editing" notice marks both the start and the end of the edit. In between the
    // assignment names its field, and the post closes with "changed".
    EXPECT_EQ(link.heard,
              (Strings{"editing", "record *", "record LINE_NAME", "editing", "changed"}));
    int changes = 0;
    // The handler is attached only now, so it counts the change made by Close and none of the
    // earlier ones.
    source.OnStateChange = [&](TDataSource&) { ++changes; };
    cds.Close();
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(source.State(), dsInactive);
}

TEST_F(Lines, ClosedOrBrowsingRefusesAssignment) {
    EXPECT_THROW(lineName.SetAsString("x"), db::EDatabaseError);
    // Reading a field of a closed dataset is allowed and gives empty text; only assigning throws.
    EXPECT_EQ(lineName.AsString(), "");
    cds.CreateDataSet();
    AddLine("H", "01", "a");
    try {
        lineName.SetAsString("x");
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "CDS_DataSub: Dataset not in edit or insert mode");
    }
    // Fields have to be added while the dataset is closed.
    EXPECT_THROW(cds.AddField<TStringField>("MORE"), db::EDatabaseError);
}

TEST_F(Lines, ADisabledSourceShowsNothingAndAutoEditEdits) {
    cds.CreateDataSet();
    AddLine("H", "01", "a");
    // Disabling cuts the link off without closing the dataset: the link sees no dataset and the
    // source reports dsInactive, while cds can still be moved.
    source.SetEnabled(false);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.DataSet(), nullptr);
    EXPECT_EQ(source.State(), dsInactive);
    link.heard.clear();
    cds.First();
    EXPECT_TRUE(link.heard.empty());
    source.SetEnabled(true);
    EXPECT_TRUE(link.Active());

    // Edit on the link puts the dataset into edit mode and returns whether it is editing. With
    // AutoEdit off it returns false and the dataset keeps browsing.
    EXPECT_TRUE(link.Edit());
    EXPECT_EQ(cds.State(), dsEdit);
    cds.Cancel();
    source.SetAutoEdit(false);
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(cds.State(), dsBrowse);

    // Either side may go first.
    auto other = std::make_unique<TDataSource>();
    other->SetDataSet(&cds);
    velmora::test::RecordingLink second;
    second.SetDataSource(other.get());
    // Here the source goes before its link, which must then report no source. The fixture's own
    // pair is destroyed the other way round, link first.
    other.reset();
    EXPECT_EQ(second.DataSource(), nullptr);
    // Moves once more after the source is gone, so the dataset must no longer notify it.
    cds.Next();
}
