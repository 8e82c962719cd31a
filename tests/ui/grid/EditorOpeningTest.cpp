// The cell editor as it opens, each way it can be opened: at the cell's
// size with the text shown from its first character when it fits, and with
// the caret in view when it does not, however the editor was used before
// (at the first opening, and after editing the narrow LINE_NO cell).
// Checked by asking the edit control where its characters are.
#include "os/CodePage.h"
#include "tests/ui/grid/GridWindowFixture.h"

namespace velmora::test {
namespace {

enum class Opening { F2, Enter, ClickOnTheCell, DoubleClick, Typing };

struct Open {
    const char* name;
    Opening how;
    bool after_no;  // LINE_NO edited first
    bool too_long;  // a text wider than the cell
};

void PrintTo(const Open& open, std::ostream* out) {
    *out << open.name;
}

const std::wstring kFits = L"測試中文 abc";

std::wstring Wide(int chars) {
    return std::wstring(size_t(chars), L'\u6E2C');  // 測
}

class EditorOpening : public GridWindow, public testing::WithParamInterface<Open> {
protected:
    void SetUp() override {
        Build(os::WideToAnsi(L"01 " + (GetParam().too_long ? Wide(50) : kFits) + L",02 B"));
    }
    std::wstring Text() const { return GetParam().too_long ? Wide(50) : kFits; }
};

TEST_P(EditorOpening, ShowsTheTextFromItsStart) {
    const Open& open = GetParam();
    if (open.after_no) {
        Press(VK_F2);
        TypeKeys("5", Settle);
        Press(VK_TAB);  // stores it and moves to LINE_NAME
    } else {
        Press(VK_TAB);
    }
    const POINT cell = Centre(grid.CellRect(0, 1));
    switch (open.how) {
        case Opening::F2:
            Press(VK_F2);
            break;
        case Opening::Enter:
            Press(VK_RETURN);
            break;
        case Opening::ClickOnTheCell:
            Click(grid.Hwnd(), cell);
            break;
        case Opening::DoubleClick:
            Press(VK_LEFT);  // from LINE_NO: the first click picks the cell
            Mouse(grid.Hwnd(), cell, 0);
            Mouse(grid.Hwnd(), cell, MOUSEEVENTF_LEFTDOWN);
            Mouse(grid.Hwnd(), cell, MOUSEEVENTF_LEFTUP);
            Mouse(grid.Hwnd(), cell, MOUSEEVENTF_LEFTDOWN);
            Mouse(grid.Hwnd(), cell, MOUSEEVENTF_LEFTUP);
            break;
        case Opening::Typing:
            TypeKeys("x", Settle);
            break;
    }
    HWND edit = grid.EditorHwnd();
    ASSERT_TRUE(IsWindowVisible(edit));
    RECT client{};
    GetClientRect(edit, &client);
    RECT window{};
    GetWindowRect(edit, &window);
    MapWindowPoints(nullptr, grid.Hwnd(), reinterpret_cast<POINT*>(&window), 2);
    const RECT expected = grid.CellRect(0, 1);
    EXPECT_EQ(window.left, expected.left);
    EXPECT_EQ(window.right, expected.right);

    const std::wstring text = open.how == Opening::Typing ? L"x" : Text();
    const std::wstring shown = velmora::test::Text(edit);
    EXPECT_EQ(shown, text);
    auto x_of = [&](size_t index) {
        return short(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, index, 0)));
    };
    if (open.too_long) {
        POINT caret{};
        GetCaretPos(&caret);
        EXPECT_TRUE(PtInRect(&client, caret)) << "caret at " << caret.x << "," << caret.y;
        EXPECT_GE(x_of(text.size() - 1), 0) << "the last character is in view";
    } else {
        EXPECT_GE(x_of(0), 0) << "the first character is in view";
        EXPECT_LT(x_of(0), 4);
        const LRESULT left =
            SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(2, client.bottom / 2));
        EXPECT_EQ(LOWORD(left), 0) << "the left edge shows the first character";
        EXPECT_LT(x_of(text.size() - 1), client.right) << "the whole text is in view";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EditorOpening,
    testing::Values(Open{"F2", Opening::F2, false, false},
                    Open{"F2AfterTheNo", Opening::F2, true, false},
                    Open{"Enter", Opening::Enter, false, false},
                    Open{"EnterAfterTheNo", Opening::Enter, true, false},
                    Open{"Click", Opening::ClickOnTheCell, false, false},
                    Open{"ClickAfterTheNo", Opening::ClickOnTheCell, true, false},
                    Open{"DoubleClick", Opening::DoubleClick, false, false},
                    Open{"DoubleClickAfterTheNo", Opening::DoubleClick, true, false},
                    Open{"Typing", Opening::Typing, false, false},
                    Open{"TypingAfterTheNo", Opening::Typing, true, false},
                    Open{"F2OnATooLongText", Opening::F2, false, true},
                    Open{"F2OnATooLongTextAfterTheNo", Opening::F2, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
