// The line grid's editing rules, key sequence by key sequence, against an
// in-memory client dataset shaped like the line dataset.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/grid/LineDataSet.h"
#include "ui/grid/rules/GridEditing.h"

namespace velmora::test {
namespace {

// The line grid's columns, in its order.
std::vector<std::string> LineFields() {
    return {data::kLineNo.name, data::kLineName.name};
}

// The script's names of the keys that go to the grid as they are.
const std::map<std::string, ui::GridKey> kKeys = {
    {"Tab", ui::GridKey::Tab},    {"S-Tab", ui::GridKey::ShiftTab},   {"Up", ui::GridKey::Up},
    {"Down", ui::GridKey::Down},  {"Left", ui::GridKey::Left},        {"Right", ui::GridKey::Right},
    {"Ins", ui::GridKey::Insert}, {"C-Del", ui::GridKey::CtrlDelete}, {"Esc", ui::GridKey::Escape},
    {"F2", ui::GridKey::F2},
};

struct Case {
    const char* name;
    const char* rows;   // initial lines
    int row, column;    // where the cursor starts
    const char* keys;   // script, see Run()
    const char* shown;  // rows as shown afterwards
    char state;         // B(rowse), E(dit), I(nsert)
    int active_row, column_after;
    bool editor_open = false;
    const char* error = "";
    bool confirm = true;  // the answer to the delete question
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

class GridEditingRules : public testing::TestWithParam<Case> {
protected:
    // Runs a script of blank-separated keys: Tab S-Tab Enter S-Enter Up Down
    // Left Right Ins C-Del Esc F2 Leave, "type:TEXT" (types TEXT into the
    // cell, replacing it), "click:ROWDELTA:COL". Stops at the first error.
    std::string Run(ui::GridEditing& g, const std::string& keys) {
        std::stringstream script(keys);
        try {
            for (std::string k; script >> k;) {
                if (const auto named = kKeys.find(k); named != kKeys.end())
                    g.Key(named->second);
                else if (k == "Enter" || k == "S-Enter") {
                    // The dialog's key-press handler sends a Tab, which arrives
                    // after the Enter (with Shift still held for S-Enter).
                    bool tab = false;
                    g.Enter([&](wchar_t& key) { tab = key == L'\r'; });
                    if (tab) g.Key(k == "Enter" ? ui::GridKey::Tab : ui::GridKey::ShiftTab);
                } else if (k == "Leave")
                    g.Leave();
                else if (k.rfind("type:", 0) == 0) {
                    if (g.Editor().open ? g.BeginChange() : g.OpenForTyping())
                        g.EditorChanged(k.substr(5));
                } else if (k.rfind("click:", 0) == 0) {
                    int delta = 0, col = 0;
                    sscanf(k.c_str(), "click:%d:%d", &delta, &col);
                    g.ClickCell(delta, col);
                } else {
                    ADD_FAILURE() << "unknown key " << k;
                }
            }
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

TEST_P(GridEditingRules, KeysChangeTheLineDataSetAsTheGridDoes) {
    const Case& c = GetParam();
    LineDataSet lines(c.rows);
    ui::GridEditing g(LineFields(), [&] { return c.confirm; });
    g.SetDataSet(&lines.cds);
    lines.cds.SetRecNo(c.row + 1);
    g.ClickCell(0, c.column);

    EXPECT_EQ(Run(g, c.keys), c.error);
    EXPECT_EQ(lines.Shown(), c.shown);
    EXPECT_EQ(lines.State(), c.state);
    EXPECT_EQ(lines.cds.ActiveRow(), c.active_row);
    EXPECT_EQ(g.Column(), c.column_after);
    EXPECT_EQ(g.Editor().open, c.editor_open);
}

// Cursor starts at (row, column); "序" is "\xa7\xc7".
const Case kCases[] = {
    {"TabInCodeMovesToText", "01 A", 0, 0, "Tab", "01:A", 'B', 0, 1},
    {"EnterInCodeStoresAndMovesWithoutPosting", "01 A", 0, 0, "type:07 Enter", "07:A", 'E', 0, 1},
    {"EnterInTextOfChangedLastLinePostsAndAppends", "01 A", 0, 1, "type:X Enter", "01:X|:", 'I', 1,
     0},
    {"TabInTextOfChangedMiddleLinePostsAndMovesOn", "01 A,02 B", 0, 1, "type:Q Tab", "01:Q|02:B",
     'B', 1, 0},
    {"TabPostsANewLastLineAndBeginsTheNext", "01 A", 0, 0, "Down type:03 Tab type:x Tab",
     "01:A|03:x|:", 'I', 2, 0},
    {"TabInTextOfLastLineAppends", "01 A", 0, 1, "Tab", "01:A|:", 'I', 1, 0},
    {"UntouchedNewLastLineGetsNoSecondLine", "01 A", 0, 1, "Tab Enter Enter", "01:A|:", 'I', 1, 0},
    {"PostWithoutCodeIsRefusedAndLineStaysOpen", "01 A", 0, 1, "Tab Tab type:X Enter", "01:A|:X",
     'I', 1, 1, false, "Field '\xa7\xc7' must have a value"},
    {"EmptyGridTwoEntersBeginTheFirstLine", "", 0, 0, "Enter Enter", ":", 'I', 0, 0},
    {"TypingIntoEmptyGridBeginsALine", "", 0, 1, "type:X", ":", 'I', 0, 1, true},
    {"ShiftEnterMovesBack", "01 A", 0, 1, "S-Enter", "01:A", 'B', 0, 0},
    {"ShiftTabFromFirstColumnToPreviousLine", "01 A,02 B", 1, 0, "S-Tab", "01:A|02:B", 'B', 0, 1},
    {"ShiftTabPostsAChangedLine", "01 A,02 B", 1, 0, "type:03 S-Tab", "01:A|03:B", 'B', 0, 1},
    {"ShiftTabDropsUntouchedNewLastLine", "01 A", 0, 1, "Tab S-Tab", "01:A", 'B', 0, 1},
    {"ShiftTabLeavesUntouchedInsertedLine", "01 A,02 B", 1, 0, "Ins S-Tab", "01:A|02:B", 'B', 0, 1},
    {"ShiftTabAtTopLeftDoesNothing", "01 A", 0, 0, "S-Tab", "01:A", 'B', 0, 0},
    {"TabPastUntouchedInsertedLineDropsIt", "01 A,02 B", 1, 0, "Ins Tab Tab", "01:A|02:B", 'B', 1,
     0},
    {"EscapeRestoresTheEditorFirst", "01 A", 0, 1, "type:Z Esc", "01:A", 'E', 0, 1},
    {"SecondEscapeCancelsTheLine", "01 A", 0, 0, "type:09 Tab type:Z Esc Esc", "01:A", 'B', 0, 1},
    {"EscapeDropsANewLine", "01 A", 0, 0, "Ins type:05 Tab Esc", "01:A", 'B', 0, 1},
    {"DownFromLastLineAppendsOnce", "01 A", 0, 0, "Down Down", "01:A|:", 'I', 1, 0},
    {"UpFromUntouchedNewLastLineDropsIt", "01 A", 0, 0, "Down Up", "01:A", 'B', 0, 0},
    {"DownPostsAChangedLine", "01 A,02 B", 0, 1, "type:Q Down", "01:Q|02:B", 'B', 1, 1},
    {"InsertBeginsALineBeforeTheCurrent", "01 A,02 B", 1, 0, "Ins", "01:A|:|02:B", 'I', 1, 0},
    {"CtrlDeleteDeletesAfterYes", "01 A,02 B", 0, 0, "C-Del", "02:B", 'B', 0, 0},
    {"CtrlDeleteKeepsAfterNo", "01 A,02 B", 0, 0, "C-Del", "01:A|02:B", 'B', 0, 0, false, "",
     false},
    {"CtrlDeleteWithoutLinesDoesNothing", "", 0, 0, "C-Del", "", 'B', -1, 0},
    {"F2OpensTheEditor", "01 A", 0, 1, "F2", "01:A", 'B', 0, 1, true},
    {"ArrowsMoveInsideAnOpenEditor", "01 A", 0, 0, "F2 Right", "01:A", 'B', 0, 0, true},
    {"ClickOnAnotherLinePostsAChangedLine", "01 A,02 B", 1, 1, "type:Q click:-1:0", "01:A|02:Q",
     'B', 0, 0},
    {"ClickOnAnotherLineDropsUntouchedNewLine", "01 A,02 B", 1, 1, "Ins click:1:0", "01:A|02:B",
     'B', 1, 0},
    {"LeavingDropsUntouchedNewLine", "01 A", 0, 0, "Down Leave", "01:A", 'B', 0, 0},
    {"LeavingStoresEditorTextWithoutPosting", "01 A", 0, 1, "type:Q Leave", "01:Q", 'E', 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Keys, GridEditingRules, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridEditing, EditorLimitIsTheFieldSize) {
    LineDataSet lines("01 A");
    ui::GridEditing g(LineFields(), nullptr);
    g.SetDataSet(&lines.cds);
    EXPECT_EQ(g.EditorLimit(), 2u);
    g.Key(ui::GridKey::Tab);
    EXPECT_EQ(g.EditorLimit(), 100u);
}

TEST(GridEditing, ACancelFromOutsideDropsTheEditorsChange) {
    LineDataSet lines("01 A");
    ui::GridEditing g(LineFields(), nullptr);
    g.SetDataSet(&lines.cds);
    g.OpenForTyping();
    g.EditorChanged("9");
    lines.cds.Cancel();  // the navigator's Cancel
    g.DataChanged();
    EXPECT_FALSE(g.Editor().modified);
    EXPECT_EQ(g.Editor().text, "01");
    g.Key(ui::GridKey::Tab);
    EXPECT_EQ(lines.State(), 'B');
    EXPECT_EQ(lines.Shown(), "01:A");
}

// Enter's steps in their order: the field holds the editor's text when the
// key-press event runs, the editor still open; a '\r' left over toggles the
// editor after it, a swallowed one leaves it.
TEST(GridEditing, EnterStoresTheEditorThenRunsTheKeyPressThenTogglesTheEditor) {
    LineDataSet lines("01 A");
    ui::GridEditing g(LineFields(), nullptr);
    g.SetDataSet(&lines.cds);
    g.ClickCell(0, 1);
    g.OpenForTyping();
    g.EditorChanged("Q");
    std::string field;
    bool open_meanwhile = false;
    g.Enter([&](wchar_t&) {
        field = lines.name.AsString();
        open_meanwhile = g.Editor().open;
    });
    EXPECT_EQ(field, "Q");
    EXPECT_TRUE(open_meanwhile);
    EXPECT_FALSE(g.Editor().open);
    g.Enter([](wchar_t& key) { key = 0; });
    EXPECT_FALSE(g.Editor().open) << "a swallowed Enter leaves the editor";
    g.Enter([](wchar_t&) {});
    EXPECT_TRUE(g.Editor().open);
}

}  // namespace
}  // namespace velmora::test
