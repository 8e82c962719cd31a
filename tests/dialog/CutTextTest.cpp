// Texts too wide for their column in the running dialog, with real mouse
// moves: the tooltip shows the whole text over the head grid's 說明 (a
// disabled grid, heard through its panel) and over the line grid's 內容.
#include <gtest/gtest.h>

#include "os/CodePage.h"
#include "tests/plugin/HostTest.h"

namespace velmora::test {
namespace {

// 25 and 50 double-byte characters: the fields' sizes, far wider than the
// columns.
const std::wstring kHeadName(25, L'\u8AAA');  // 說
const std::wstring kLineName(50, L'\u6E2C');  // 測

// The tooltip's text while one is shown.
std::wstring TipText() {
    HWND tip = ThreadWindow(L"tooltips_class32");
    return tip ? Text(tip) : std::wstring();
}

class CutText : public VelmoraHostTest {
protected:
    CutText() {
        db.AddHead("H", os::WideToAnsi(kHeadName));
        db.AddLine("H", "01", os::WideToAnsi(kLineName));
        files.SetHead("H");
    }
};

TEST_F(CutText, TheTooltipShowsTheWholeTextInBothGrids) {
    // The first row of each grid, in its last column: the head grid shows
    // 197 pixels beside its scroll bar, the line grid's 內容 begins 36
    // pixels into it.
    const POINT head_name = HeadGridAt(180, 27);
    const POINT line_name = LineGridAt(150, 27);
    std::wstring over_head, over_line, resting;
    DWORD since = 0;
    auto outcome =
        Run({WaitForDialog(), Do([&] { MouseMove(ClientToScreenPoint(Dialog(), head_name)); }),
             WaitFor([&] { return !(over_head = TipText()).empty(); }),
             Do([&] { since = GetTickCount(); }),
             WaitFor([&] { return GetTickCount() - since > 600; }),  // the mouse rests
             Do([&] { resting = TipText(); }),
             Do([&] { MouseMove(ClientToScreenPoint(Dialog(), line_name)); }),
             WaitFor([&] { return (over_line = TipText()) != over_head; }), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(over_head, kHeadName);
    EXPECT_EQ(resting, kHeadName) << "the tooltip stays while the mouse rests";
    EXPECT_EQ(over_line, kLineName);
}

}  // namespace
}  // namespace velmora::test
