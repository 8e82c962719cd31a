// The navigator through Active Accessibility: ten named push buttons whose
// availability follows the line dataset, and whose default action does to
// the dataset what a click does.
#include <gtest/gtest.h>

#include "tests/accessibility/DialogAccessibility.h"

namespace velmora::test {
namespace {

enum Button { kFirst = 1, kPrior, kNext, kLast, kInsert, kDelete, kEdit, kPost, kCancel, kRefresh };

// The tool bar and its buttons, one line each, with their default actions.
std::vector<std::wstring> Buttons() {
    AccessibleRef bar = AccessibleRef::FromWindow(Navigator());
    if (!bar) return {L"<no object>"};
    std::vector<std::wstring> lines{Describe(bar)};
    for (long b = 1; b <= bar.ChildCount(); ++b)
        lines.push_back(Describe(bar, b) + L" " + bar.DefaultAction(b));
    return lines;
}

bool Available(Button button) {
    AccessibleRef bar = AccessibleRef::FromWindow(Navigator());
    return bar && !(bar.State(button) & STATE_SYSTEM_UNAVAILABLE);
}

long LineRows() {
    AccessibleRef table = AccessibleRef::FromWindow(LineGrid());
    return table ? table.ChildCount() : -1;
}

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
    EXPECT_EQ(at_start,
              (std::vector<std::wstring>{
                  L"toolbar  []", L"button First [unavailable] Press",
                  L"button Prior [unavailable] Press", L"button Next [] Press",
                  L"button Last [] Press", L"button Insert [] Press", L"button Delete [] Press",
                  L"button Edit [] Press", L"button Post [unavailable] Press",
                  L"button Cancel [unavailable] Press", L"button Refresh [] Press"}));
    EXPECT_EQ(editing,
              (std::vector<std::wstring>{
                  L"toolbar  []", L"button First [unavailable] Press",
                  L"button Prior [unavailable] Press", L"button Next [] Press",
                  L"button Last [] Press", L"button Insert [] Press", L"button Delete [] Press",
                  L"button Edit [unavailable] Press", L"button Post [] Press",
                  L"button Cancel [] Press", L"button Refresh [] Press"}));
}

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
    std::vector<Step> steps{WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); })};
    for (Step& s : GetParam().steps()) steps.push_back(std::move(s));
    steps.push_back(Do([] { EXPECT_TRUE(FocusInLineGrid(Dialog())); }));
    steps.push_back(ClickExitButton());
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(Lines(), GetParam().lines);
}

const std::vector<std::string> kBothLines{"H:01:a", "H:02:\xa5\xd2\xa4\x41"};

INSTANTIATE_TEST_SUITE_P(
    Buttons, NavigatorPress,
    testing::Values(
        PressCase{"Next",
                  [] {
                      return std::vector<Step>{
                          Press(kNext), WaitFor([] { return SelectedRow(LineGrid()) == 1; })};
                  },
                  kBothLines},
        PressCase{"LastThenFirst",
                  [] {
                      return std::vector<Step>{
                          Press(kLast), WaitFor([] { return SelectedRow(LineGrid()) == 1; }),
                          Press(kFirst), WaitFor([] { return SelectedRow(LineGrid()) == 0; })};
                  },
                  kBothLines},
        PressCase{"InsertThenCancel",
                  [] {
                      return std::vector<Step>{
                          Press(kInsert), WaitFor([] { return LineRows() == 3; }), Press(kCancel),
                          WaitFor([] { return LineRows() == 2; })};
                  },
                  kBothLines},
        PressCase{"EditThenPost",
                  [] {
                      return std::vector<Step>{
                          Press(kEdit), WaitFor([] { return Available(kPost); }), Press(kPost),
                          WaitFor([] { return !Available(kPost); })};
                  },
                  kBothLines},
        PressCase{"DeleteAsksThenDeletes",
                  [] {
                      return std::vector<Step>{
                          Press(kDelete), WaitFor([] { return ConfirmBoxWindow() != nullptr; }),
                          Do([] { Tap(VK_RETURN); }),
                          WaitFor([] { return ConfirmBoxWindow() == nullptr && LineRows() == 1; })};
                  },
                  {"H:02:\xa5\xd2\xa4\x41"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigatorAccessibility, RefreshShowsLinesWrittenMeanwhile) {
    auto outcome =
        Run({WaitForDialog(), Do([this] { db.AddLine("H", "03", std::string("c")); }),
             Press(kRefresh), WaitFor([] { return LineRows() == 3; }), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
}

}  // namespace
}  // namespace velmora::test
