// The grid and the navigator in a real window under Wine, driven by real
// keyboard and mouse input, bound to an in-memory line dataset.
#include <gtest/gtest.h>

#include "os/CodePage.h"
#include "tests/grid/LineDataSet.h"
#include "tests/grid/WineInput.h"
#include "ui/DBGrid.h"
#include "ui/DBNavigator.h"

namespace {

using namespace wine_input;
using namespace std::chrono_literals;

// A plain top-level window holding the controls, as the dialog would.
class TestForm : public ui::TWinControl {
public:
    void Open() {
        RegisterClassOnce({.name = L"VelmoraGridTestForm",
                           .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
        SetFont(ui::MakeFont(L"MS Sans Serif", -11));
        Create({.class_name = L"VelmoraGridTestForm", .text = L"grid test",
                .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, .x = 20, .y = 20, .width = 520,
                .height = 320});
        SetForegroundWindow(Hwnd());
    }
};

class GridWindow : public testing::Test {
protected:
    void SetUp() override { Build("01 A,02 B"); }

    void Build(const std::string& rows) {
        lines = std::make_unique<LineDataSet>(rows);
        source.SetDataSet(&lines->cds);
        form.Open();
        grid.Create(form, {.control = {.left = 0, .top = 0, .width = 424, .height = 200,
                                       .tab_stop = true},
                           .data_source = &source,
                           .columns = {{"LINE_NO", 23}, {"LINE_NAME", 325}}});
        nav.Create(form, {.control = {.left = 0, .top = 220, .width = 380, .height = 25},
                          .data_source = &source});
        grid.SetFocus();
        Settle();
    }

    // The Enter-as-Tab handler the dialog installs on its grids.
    void InstallEnterAsTab() {
        grid.OnKeyPress = [](ui::TDBGrid&, wchar_t& key) {
            if (key == L'\r') keybd_event(VK_TAB, 0, 0, 0);
        };
    }

    bool GridHasFocus() const {
        HWND focus = GetFocus();
        return focus == grid.Hwnd() || focus == grid.EditorHwnd();
    }

    std::string Shown() const { return lines->Shown(); }
    char State() const { return lines->State(); }

    Watchdog watchdog{60s};
    std::unique_ptr<LineDataSet> lines;
    db::TDataSource source;
    TestForm form;
    ui::TDBGrid grid;
    ui::TDBNavigator nav;
};

TEST_F(GridWindow, TypingALineWithTabAcrossCellsPostsIt) {
    Press(VK_END, VK_CONTROL);  // the last line
    Press(VK_DOWN);             // a new line at the end
    ASSERT_EQ(State(), 'I');
    TypeKeys("03");
    Press(VK_TAB);
    TypeKeys("abc");
    Press(VK_TAB);  // past the last column: posts, then begins the next line
    EXPECT_EQ(Shown(), "01:A|02:B|03:abc|:");
    EXPECT_EQ(State(), 'I');
    EXPECT_EQ(lines->cds.RecordCount(), 3);
    EXPECT_EQ(grid.Editing().Column(), 0);
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(GridWindow, EscapeRestoresTheCellThenDiscardsTheLine) {
    TypeKeys("9");
    EXPECT_EQ(State(), 'E');
    Press(VK_ESCAPE);  // the editor gets the field's value back
    EXPECT_EQ(State(), 'E');
    Press(VK_ESCAPE);  // the line's changes go
    EXPECT_EQ(State(), 'B');
    Press(VK_INSERT);
    TypeKeys("05");
    Press(VK_TAB);
    Press(VK_ESCAPE);  // the new line disappears
    EXPECT_EQ(Shown(), "01:A|02:B");
    EXPECT_EQ(State(), 'B');
    EXPECT_FALSE(IsWindowVisible(grid.EditorHwnd()));
}

TEST_F(GridWindow, EnterActsAsTabThroughTheKeyPressHandler) {
    InstallEnterAsTab();
    TypeKeys("07");
    Press(VK_RETURN);  // stores "07", moves to LINE_NAME; nothing posted
    EXPECT_EQ(grid.Editing().Column(), 1);
    EXPECT_EQ(State(), 'E');
    EXPECT_EQ(Shown(), "07:A|02:B");
    Press(VK_RETURN, VK_SHIFT);  // backwards, as Shift+Tab
    EXPECT_EQ(grid.Editing().Column(), 0);
    Press(VK_TAB);
    TypeKeys("x");
    Press(VK_RETURN);  // past the last column: posts and moves on
    EXPECT_EQ(Shown(), "07:x|02:B");
    EXPECT_EQ(State(), 'B');
    EXPECT_EQ(lines->cds.ActiveRow(), 1);
    EXPECT_EQ(grid.Editing().Column(), 0);
    EXPECT_FALSE(IsWindowVisible(grid.EditorHwnd()));
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(GridWindow, EnterOnAnUntouchedNewLastLineAddsNoSecondLine) {
    InstallEnterAsTab();
    Press(VK_END, VK_CONTROL);
    Press(VK_TAB);
    Press(VK_RETURN);  // past the last column of the last line: appends
    EXPECT_EQ(Shown(), "01:A|02:B|:");
    Press(VK_RETURN);
    Press(VK_RETURN);
    EXPECT_EQ(Shown(), "01:A|02:B|:");
    EXPECT_EQ(grid.Editing().Column(), 0);
    EXPECT_EQ(lines->cds.ActiveRow(), 2);
}

TEST_F(GridWindow, CellEditorStopsAtTheFieldSizeInBytes) {
    const std::wstring zhong = L"\u4E2D";  // 中: two bytes in code page 950
    TypeUnicode(zhong + L"12");            // LINE_NO holds 2 bytes: 中 alone
    EXPECT_EQ(os::AnsiToWide(grid.Editing().Editor().text), zhong);
    Press(VK_TAB);
    EXPECT_EQ(os::AnsiToWide(lines->no.AsString()), zhong);

    std::wstring text = L"a";
    for (int i = 0; i < 50; ++i) text += zhong;  // 101 bytes: the last one stops
    TypeUnicode(text);
    TypeUnicode(L"b");  // one byte still fits
    const std::string typed = grid.Editing().Editor().text;
    EXPECT_EQ(typed.size(), 100u);
    EXPECT_EQ(os::AnsiToWide(typed), text.substr(0, 50) + L"b");
    Press(VK_UP);  // leaving the line posts it
    lines->cds.First();
    EXPECT_EQ(lines->name.AsString(), typed);
}

TEST_F(GridWindow, CtrlDeleteAsksFirst) {
    {
        BoxAnswer cancel(L"Confirm", VK_ESCAPE);
        Press(VK_DELETE, VK_CONTROL);
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_EQ(Shown(), "01:A|02:B");
    {
        BoxAnswer ok(L"Confirm", VK_RETURN);
        Press(VK_DELETE, VK_CONTROL);
        EXPECT_TRUE(ok.Answered());
    }
    EXPECT_EQ(Shown(), "02:B");
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(GridWindow, NavigatorFollowsTheDataSetAndLeavesTheFocusInTheGrid) {
    auto enabled = [&] {
        std::string s;
        for (size_t i = 0; i < kNavigatorButtonCount; ++i)
            s += nav.ButtonEnabled(TNavigateBtn(i)) ? "FPNLIDEOCR"[i] : '-';
        return s;
    };
    lines->cds.First();
    Settle();
    EXPECT_EQ(enabled(), "--NLIDE--R");
    Click(nav.Hwnd(), Centre(nav.ButtonRect(TNavigateBtn::nbNext)));
    EXPECT_EQ(lines->cds.ActiveRow(), 1);
    EXPECT_TRUE(GridHasFocus());
    Click(nav.Hwnd(), Centre(nav.ButtonRect(TNavigateBtn::nbNext)));  // tries past the end
    EXPECT_EQ(enabled(), "FP--IDE--R");

    TypeKeys("5");  // an open editor with text not yet in the field
    EXPECT_EQ(enabled(), "FP--ID-OCR");
    EXPECT_EQ(State(), 'E');
    Click(nav.Hwnd(), Centre(nav.ButtonRect(TNavigateBtn::nbPost)));
    EXPECT_EQ(Shown(), "01:A|5:B");
    EXPECT_EQ(State(), 'B');
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(GridWindow, DisabledGridTakesNoInput) {
    grid.SetEnabled(false);
    form.SetFocus();
    Settle();
    Click(grid.Hwnd(), Centre(grid.CellRect(1, 1)));
    TypeKeys("9");
    Press(VK_DOWN);
    EXPECT_EQ(Shown(), "01:A|02:B");
    EXPECT_EQ(State(), 'B');
    EXPECT_EQ(lines->cds.ActiveRow(), 0);
    EXPECT_FALSE(GridHasFocus());
}

TEST_F(GridWindow, ClickOnAnotherLinePostsTheChangedOne) {
    TypeKeys("4");
    Click(grid.Hwnd(), Centre(grid.CellRect(1, 1)));
    EXPECT_EQ(Shown(), "4:A|02:B");
    EXPECT_EQ(State(), 'B');
    EXPECT_EQ(lines->cds.ActiveRow(), 1);
    EXPECT_EQ(grid.Editing().Column(), 1);
}

} // namespace
