// The navigator through Active Accessibility: ten named push buttons whose
// availability follows the line dataset, and whose default action does to
// the dataset what a click does.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "os/CodePage.h"
#include "tests/accessibility/DialogAccessibility.h"

namespace velmora::test {
namespace {

// Child ids in the tool bar, from 1 because 0 is the bar itself. Helpers that count buttons from 0
// need one less: kNext is 3, its index is 2.
enum Button { kFirst = 1, kPrior, kNext, kLast, kInsert, kDelete, kEdit, kPost, kCancel, kRefresh };

// The tool bar and its buttons, one line each, with their default actions.
std::vector<std::wstring> Buttons() {
    return DescribeWithChildren(AccessibleRef::FromWindow(Navigator()));
}

// What Buttons() reads when the buttons `unavailable` are greyed and the
// others are not.
std::vector<std::wstring> ButtonLines(std::initializer_list<Button> unavailable) {
    // Indexed by b - kFirst, so the order has to match the enum: kRefresh is 10 and reads entry 9.
    static const wchar_t* const kNames[] = {L"第一筆", L"上一筆",  L"下一筆", L"最後一筆",
                                            L"新增",   L"刪除",    L"編輯",   L"儲存",
                                            L"取消",   L"重新整理"};
    // The bar's line has no action at its end, since DescribeWithChildren adds one only to the
    // children.
    std::vector<std::wstring> lines{L"toolbar 明細導覽列 []"};
    for (int b = kFirst; b <= kRefresh; ++b) {
        const bool greyed =
            std::find(unavailable.begin(), unavailable.end(), Button(b)) != unavailable.end();
        lines.push_back(L"button " + std::wstring(kNames[b - kFirst]) +
                        (greyed ? L" [unavailable]" : L" []") + L" 按下");
    }
    return lines;
}

// Reads the state afresh on each call, so it can be polled in WaitFor. A missing tool bar reads as
// not available.
bool Available(Button button) {
    AccessibleRef bar = AccessibleRef::FromWindow(Navigator());
    return bar && !(bar.State(button) & STATE_SYSTEM_UNAVAILABLE);
}

// The number of rows the grid shows, which includes an inserted line not yet posted. A missing
// grid gives -1, so it cannot be taken for an empty one.
long LineRows() {
    AccessibleRef table = AccessibleRef::FromWindow(LineGrid());
    return table ? table.ChildCount() : -1;
}

// Makes a step that presses the button when it runs. The button is captured by value because Press
// has returned by then.
Step Press(Button button) {
    return Do([button] {
        EXPECT_EQ(AccessibleRef::FromWindow(Navigator()).DoDefaultAction(button), S_OK);
    });
}

class NavigatorAccessibility : public DialogAccessibility {};

TEST_F(NavigatorAccessibility, NamesTheTenButtonsWithTheirAvailability) {
    std::vector<std::wstring> at_start, editing;
    auto outcome = Run({WaitForDialog(), Do([&] { at_start = Buttons(); }), Press(kEdit),
                        WaitFor([] { return Available(kPost); }), Do([&] { editing = Buttons(); }),
                        ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    // The cursor is on the first of two lines, so there is nothing before it, and nothing is being
    // edited that could be posted or cancelled.
    EXPECT_EQ(at_start, ButtonLines({kFirst, kPrior, kPost, kCancel}));
    // In the edit state Post and Cancel become available and Edit is greyed; the cursor has not
    // moved, so First and Prior stay greyed.
    EXPECT_EQ(editing, ButtonLines({kFirst, kPrior, kEdit}));
}

// The names are for assistive technology only: the mouse resting on a
// button shows no hint.
TEST_F(NavigatorAccessibility, ShowsNoHintOverANamedButton) {
    // Set in a step after the mouse has moved, so the wait counts from there. The unsigned
    // difference stays right even if the tick count wraps.
    DWORD since = 0;
    std::wstring name;
    HWND tip = nullptr;
    auto outcome =
        Run({WaitForDialog(),
             Do([&] { MouseMove(ClientToScreenPoint(Dialog(), NavigatorButtonPoint(kNext - 1))); }),
             Do([&] { since = GetTickCount(); }),
             WaitFor([&] { return GetTickCount() - since > 1500; }),  // well past a tooltip's delay
             Do([&] {
                 // Looked up while the mouse still rests on the button and before the exit click
                 // moves on. The name is read in the same step, so a missing hint cannot be
                 // explained by a missing name.
                 tip = ThreadWindow(L"tooltips_class32");
                 name = AccessibleRef::FromWindow(Navigator()).Name(kNext);
             }),
             ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(name, L"下一筆");
    EXPECT_EQ(tip, nullptr) << "a hint shows: " << os::WideToUtf8(Text(tip));
}

// The steps come from a function, so each run of a case builds its own.
struct PressCase {
    const char* name;
    std::vector<Step> (*steps)();
    std::vector<std::string> lines;  // the database afterwards
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

class NavigatorPress : public NavigatorAccessibility,
                       public testing::WithParamInterface<PressCase> {};

// Each press leaves the focus in the line grid, as a click does.
TEST_P(NavigatorPress, DoesWhatAClickDoes) {
    // The focus has to be in the line grid before the first press, or the check after the presses
    // would say nothing about what they did to it.
    std::vector<Step> steps{WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); })};
    Append(steps, GetParam().steps());
    // Checked before the exit click, while the dialog still has a focus to look at.
    steps.push_back(Do([] { EXPECT_TRUE(FocusInLineGrid(Dialog())); }));
    steps.push_back(ClickExitButton());
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(Lines(), GetParam().lines);
}

// The two lines the fixture puts in the database, for the cases that must leave it unchanged.
const std::vector<std::string> kBothLines{"H:01:a", "H:02:\xa5\xd2\xa4\x41"};

INSTANTIATE_TEST_SUITE_P(
    Buttons, NavigatorPress,
    testing::Values(
        PressCase{"Next",
                  [] {
                      // Rows count from 0 here, so 1 is the second line.
                      return std::vector<Step>{
                          Press(kNext), WaitFor([] { return SelectedRow(LineGrid()) == 1; })};
                  },
                  kBothLines},
        PressCase{"LastThenFirst",
                  [] {
                      // The wait between the presses matters: First is greyed while the cursor is
                      // on the first line, and is available only once Last has moved it.
                      return std::vector<Step>{
                          Press(kLast), WaitFor([] { return SelectedRow(LineGrid()) == 1; }),
                          Press(kFirst), WaitFor([] { return SelectedRow(LineGrid()) == 0; })};
                  },
                  kBothLines},
        PressCase{"InsertThenCancel",
                  [] {
                      // The third row shows that the insert has taken hold before Cancel is
                      // pressed; back at two rows, nothing of it is left to post.
                      return std::vector<Step>{
                          Press(kInsert), WaitFor([] { return LineRows() == 3; }), Press(kCancel),
                          WaitFor([] { return LineRows() == 2; })};
                  },
                  kBothLines},
        PressCase{"EditThenPost",
                  [] {
                      // Post greyed again tells that the edit state has ended. No text was
                      // changed, so the stored lines stay the same.
                      return std::vector<Step>{
                          Press(kEdit), WaitFor([] { return Available(kPost); }), Press(kPost),
                          WaitFor([] { return !Available(kPost); })};
                  },
                  kBothLines},
        PressCase{"DeleteAsksThenDeletes",
                  [] {
                      // Enter answers the confirm box. The wait asks for both the box gone and one
                      // row left, as either alone could hold too early; the line under the cursor,
                      // 01, is the one deleted.
                      return std::vector<Step>{
                          Press(kDelete), WaitFor([] { return ConfirmBoxWindow() != nullptr; }),
                          Do([] { Tap(VK_RETURN); }),
                          WaitFor([] { return ConfirmBoxWindow() == nullptr && LineRows() == 1; })};
                  },
                  {"H:02:\xa5\xd2\xa4\x41"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The line goes into the database after the dialog has read its own two, so the third row can come
// only from the refresh.
TEST_F(NavigatorAccessibility, RefreshShowsLinesWrittenMeanwhile) {
    auto outcome =
        Run({WaitForDialog(), Do([this] { db.AddLine("H", "03", std::string("c")); }),
             Press(kRefresh), WaitFor([] { return LineRows() == 3; }), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
}

}  // namespace
}  // namespace velmora::test
