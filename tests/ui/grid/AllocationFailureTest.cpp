// The grid when memory runs out in the middle of handling input: each
// allocation of a step (a refused post, opening the cell editor, a paste) is
// failed in turn. The failure is shown like any other and nothing ends the
// process; afterwards the clipboard is free, the line can be cancelled, and
// what the user types in the cell editor reaches the field.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/FailingAllocation.h"
#include "tests/ui/grid/GridWindowFixture.h"
#include "ui/framework/ErrorDisplay.h"

namespace velmora::test {
namespace {

// A key and the modifier held with it (0: none).
using Key = std::pair<BYTE, BYTE>;

// Keys sent at once, then handled in turn.
void Keys(const std::vector<Key>& keys) {
    for (auto [vk, modifier] : keys) Tap(vk, modifier);
    Settle();
}

struct Step {
    const char* name;
    std::vector<Key> before;  // not failed
    Key failed;               // the key whose handling fails
};

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.name;
}

// Texts longer than a string's own small buffer, so copying them allocates.
const std::string kRows = "01 the first line of this head,02 the second line of this head";
const std::string kShown = "01:the first line of this head|02:the second line of this head";
const std::string kTyped = "9:the first line of this head|02:the second line of this head";

class AllocationFailure : public GridWindow, public testing::WithParamInterface<Step> {
protected:
    // A real step and its checks for every allocation in it.
    AllocationFailure() : GridWindow(300s) {}
    void SetUp() override { Build(kRows); }
};

TEST_P(AllocationFailure, IsShownAndLeavesTheGridUsable) {
    const std::wstring title = ui::ErrorDisplayTitle();
    const std::vector<Key> failed{GetParam().failed};
    const std::vector<Key> cancel{{VK_ESCAPE, 0}, {VK_ESCAPE, 0}, {VK_ESCAPE, 0}};
    const std::vector<Key> type_a_code{
        {VK_HOME, VK_CONTROL}, {VK_HOME, 0}, {VK_F2, 0}, {'9', 0}, {VK_RETURN, 0}};
    PutOnClipboard(form.Hwnd(), L"clipboard text");
    // Round 0 fails nothing: the step as it goes untouched, which also lets
    // Wine load what its first box needs before the rounds that count.
    long n = 0;
    for (bool injected = true; injected; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        // The refusal and the failure are shown; both are answered, also
        // when shown later than the failed step.
        BoxAnswer ok(title.c_str(), VK_RETURN, true);
        Keys(GetParam().before);
        FailNth(n);
        Keys(failed);
        injected = Disarm() || n == 0;
        Settle();
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << "the clipboard is left open";
        Keys(cancel);
        ASSERT_EQ(State(), 'B');
        ASSERT_EQ(Shown(), kShown);
        Keys(type_a_code);
        ASSERT_EQ(Shown(), kTyped) << "the typed code reached the field";
        Keys(cancel);
        ASSERT_EQ(Shown(), kShown);
        ASSERT_TRUE(GridHasFocus());
    }
    std::printf("%s: %ld allocations failed in turn\n", GetParam().name, n - 2);
}

INSTANTIATE_TEST_SUITE_P(
    EachAllocation, AllocationFailure,
    testing::Values(
        // A new line without its code, posted by leaving it: refused.
        Step{
            "RefusedPost", {{VK_END, VK_CONTROL}, {VK_DOWN, 0}, {VK_TAB, 0}, {'X', 0}}, {VK_UP, 0}},
        Step{"OpeningTheEditor", {{VK_HOME, VK_CONTROL}, {VK_TAB, 0}}, {VK_F2, 0}},
        Step{"Paste", {{VK_HOME, VK_CONTROL}, {VK_TAB, 0}, {VK_F2, 0}}, {'V', VK_CONTROL}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
