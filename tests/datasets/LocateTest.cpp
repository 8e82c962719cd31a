/*
 * Checks how Locate finds a row by one or more fields and where it leaves the cursor. One table
 * runs field lists, values and options against three fixed rows; a second test looks at what
 * happens to an edit still open when the search starts.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "db/DatabaseError.h"

using namespace db;
using velmora::test::Lines;

TEST_F(Lines, LocateMatchesAsItsOptionsSay) {
    cds.CreateDataSet();
    AddLine("Head", "01", "Apple pie");
    AddLine("head", "02", "\xA4\x41");  // a Big5 character whose second byte is 'A'
    AddLine("H", "03", "");
    struct Case {
        const char* fields;
        std::vector<FieldValue> values;
        TLocateOptions options;
        const char* found;  // LINE_NO, or null for no match
    };
    // Where two rows match, the first wins: "HEAD" without regard to case fits both "Head" and
    // "head" and gives 01.
    const std::vector<Case> cases = {
        {"HEAD_NO", {"head"}, 0, "02"},
        {"head_no", {"HEAD"}, 0, nullptr},  // field names in any case, values exact
        {"Head_no", {"HEAD"}, loCaseInsensitive, "01"},
        {"LINE_NAME", {"Apple"}, 0, nullptr},
        {"LINE_NAME", {"Apple"}, loPartialKey, "01"},
        {"LINE_NAME", {"apple"}, loPartialKey | loCaseInsensitive, "01"},
        {"LINE_NAME", {"\xA4\x61"}, loCaseInsensitive, nullptr},  // trail bytes never folded
        {"LINE_NAME", {"\xA4\x41"}, loCaseInsensitive, "02"},
        {"LINE_NAME", {std::nullopt}, 0, "03"},
        {"LINE_NAME", {""}, 0, "03"},  // empty text is no value
        {"HEAD_NO;LINE_NO", {"head", "01"}, 0, nullptr},
        {"HEAD_NO; LINE_NO", {"Head", "01"}, 0, "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " options " + std::to_string(c.options));
        // Each case starts on the last row, so a match on 01 shows that the search does not begin
        // at the cursor, and a miss must still read 03.
        cds.Last();
        bool found = cds.Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.found != nullptr);
        EXPECT_EQ(lineNo.AsString(), c.found ? c.found : "03");  // not found: not moved
    }
    // An unknown field or too few values is an error, not a failed search.
    EXPECT_THROW(cds.Locate("NOPE", "x"), db::EDatabaseError);
    EXPECT_THROW(cds.Locate("HEAD_NO;LINE_NO", {FieldValue("x")}), db::EDatabaseError);
}

TEST_F(Lines, LocatePostsTheRecordBeingEdited) {
    cds.CreateDataSet();
    AddLine("H", "01", "a");
    AddLine("H", "02", "b");
    cds.Edit();
    lineName.SetAsString("changed");
    EXPECT_TRUE(cds.Locate("LINE_NO", "01"));
    EXPECT_EQ(cds.State(), dsBrowse);
    // Reads row 02 by its index, as the cursor is now on 01.
    EXPECT_EQ(cds.RowText(1, lineName), "changed");
}
