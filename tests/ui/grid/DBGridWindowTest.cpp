// The grid and the navigator in a real window under Wine, driven by real
// keyboard and mouse input, bound to an in-memory line dataset.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "os/CodePage.h"
#include "tests/support/win32/ScreenPixels.h"
#include "tests/support/win32/StepScript.h"
#include "tests/ui/grid/GridWindowFixture.h"
#include "ui/framework/ErrorDisplay.h"

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

TEST_F(GridWindow, TypingALineWithTabAcrossCellsPostsIt) {
    Press(VK_END, VK_CONTROL);  // the last line
    Press(VK_DOWN);             // a new line at the end
    ASSERT_EQ(State(), 'I');
    TypeKeys("03", Settle);
    Press(VK_TAB);
    TypeKeys("abc", Settle);
    Press(VK_TAB);  // past the last column: posts, then begins the next line
    EXPECT_EQ(Shown(), "01:A|02:B|03:abc|:");
    EXPECT_EQ(State(), 'I');
    EXPECT_EQ(lines->cds.RecordCount(), 3);
    EXPECT_EQ(grid.Editing().Column(), 0);
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(GridWindow, EscapeRestoresTheCellThenDiscardsTheLine) {
    TypeKeys("9", Settle);
    EXPECT_EQ(State(), 'E');
    Press(VK_ESCAPE);  // the editor gets the field's value back
    EXPECT_EQ(State(), 'E');
    Press(VK_ESCAPE);  // the line's changes go
    EXPECT_EQ(State(), 'B');
    Press(VK_INSERT);
    TypeKeys("05", Settle);
    Press(VK_TAB);
    Press(VK_ESCAPE);  // the new line disappears
    EXPECT_EQ(Shown(), "01:A|02:B");
    EXPECT_EQ(State(), 'B');
    EXPECT_FALSE(IsWindowVisible(grid.EditorHwnd()));
}

TEST_F(GridWindow, EnterActsAsTabThroughTheKeyPressHandler) {
    InstallEnterAsTab();
    TypeKeys("07", Settle);
    Press(VK_RETURN);  // stores "07", moves to LINE_NAME; nothing posted
    EXPECT_EQ(grid.Editing().Column(), 1);
    EXPECT_EQ(State(), 'E');
    EXPECT_EQ(Shown(), "07:A|02:B");
    KeyDown(VK_SHIFT);  // held until the injected Tab is handled too
    Press(VK_RETURN);   // backwards, as Shift+Tab
    KeyUp(VK_SHIFT);
    EXPECT_EQ(grid.Editing().Column(), 0);
    Press(VK_TAB);
    TypeKeys("x", Settle);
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
    TypeUnicode(zhong + L"12", Settle);    // LINE_NO holds 2 bytes: 中 alone
    EXPECT_EQ(os::AnsiToWide(grid.Editing().Editor().text), zhong);
    Press(VK_TAB);
    EXPECT_EQ(os::AnsiToWide(lines->no.AsString()), zhong);

    std::wstring text = L"a";
    for (int i = 0; i < 50; ++i) text += zhong;  // 101 bytes: the last one stops
    TypeUnicode(text, Settle);
    TypeUnicode(L"b", Settle);  // one byte still fits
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

TEST_F(GridWindow, CtrlDeleteOnANewLineOnlyDropsIt) {
    Press(VK_DOWN);
    Press(VK_INSERT);  // a new line between the two
    EXPECT_EQ(Shown(), "01:A|:|02:B");
    {
        BoxAnswer ok(L"Confirm", VK_RETURN);
        Press(VK_DELETE, VK_CONTROL);
        EXPECT_TRUE(ok.Answered());
    }
    EXPECT_EQ(Shown(), "01:A|02:B");
    EXPECT_EQ(State(), 'B');
}

TEST_F(GridWindow, PasteStopsAtTheFieldSize) {
    const std::wstring clip = L"\u4E2D\u6587";  // 中文: four bytes
    ASSERT_TRUE(OpenClipboard(form.Hwnd()));
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (clip.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(data), clip.c_str(), (clip.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
    Press(VK_F2);
    Press('V', VK_CONTROL);  // LINE_NO takes two bytes: 中
    EXPECT_EQ(os::AnsiToWide(grid.Editing().Editor().text), clip.substr(0, 1));
    EXPECT_EQ(State(), 'E');
}

TEST_F(GridWindow, NavigatorFollowsTheDataSetAndLeavesTheFocusInTheGrid) {
    auto enabled = [&] {
        std::string s;
        for (size_t i = 0; i < ui::kNavigatorButtonCount; ++i)
            s += nav.ButtonEnabled(ui::TNavigateBtn(i)) ? "FPNLIDEOCR"[i] : '-';
        return s;
    };
    lines->cds.First();
    Settle();
    EXPECT_EQ(enabled(), "--NLIDE--R");
    Click(nav.Hwnd(), Centre(nav.ButtonRect(ui::TNavigateBtn::nbNext)));
    EXPECT_EQ(lines->cds.ActiveRow(), 1);
    EXPECT_TRUE(GridHasFocus());
    Click(nav.Hwnd(), Centre(nav.ButtonRect(ui::TNavigateBtn::nbNext)));  // tries past the end
    EXPECT_EQ(enabled(), "FP--IDE--R");

    TypeKeys("5", Settle);  // an open editor with text not yet in the field
    EXPECT_EQ(enabled(), "FP--ID-OCR");
    EXPECT_EQ(State(), 'E');
    Click(nav.Hwnd(), Centre(nav.ButtonRect(ui::TNavigateBtn::nbPost)));
    EXPECT_EQ(Shown(), "01:A|5:B");
    EXPECT_EQ(State(), 'B');
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(GridWindow, NavigatorCancelDropsTheOpenEditorsText) {
    TypeKeys("9", Settle);
    Click(nav.Hwnd(), Centre(nav.ButtonRect(ui::TNavigateBtn::nbCancel)));
    EXPECT_EQ(State(), 'B');
    EXPECT_EQ(grid.Editing().Editor().text, "01");
    Press(VK_TAB);  // nothing of the cancelled text comes back
    EXPECT_EQ(Shown(), "01:A|02:B");
    EXPECT_EQ(State(), 'B');
}

TEST_F(GridWindow, NavigatorDeleteAsksFirst) {
    const POINT del = Centre(nav.ButtonRect(ui::TNavigateBtn::nbDelete));
    {
        BoxAnswer cancel(L"Confirm", VK_ESCAPE);
        Click(nav.Hwnd(), del);
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_EQ(Shown(), "01:A|02:B");
    {
        BoxAnswer ok(L"Confirm", VK_RETURN);
        Click(nav.Hwnd(), del);
        EXPECT_TRUE(ok.Answered());
    }
    EXPECT_EQ(Shown(), "02:B");
    EXPECT_TRUE(GridHasFocus());
}

TEST_F(GridWindow, DisabledGridTakesNoInput) {
    grid.SetEnabled(false);
    form.SetFocus();
    Settle();
    Click(grid.Hwnd(), Centre(grid.CellRect(1, 1)));
    TypeKeys("9", Settle);
    Press(VK_DOWN);
    EXPECT_EQ(Shown(), "01:A|02:B");
    EXPECT_EQ(State(), 'B');
    EXPECT_EQ(lines->cds.ActiveRow(), 0);
    EXPECT_FALSE(GridHasFocus());
}

TEST_F(GridWindow, WithoutAutoEditTypingChangesNothing) {
    source.SetAutoEdit(false);
    TypeKeys("9", Settle);
    Press(VK_TAB);
    EXPECT_EQ(Shown(), "01:A|02:B");
    EXPECT_EQ(State(), 'B');
}

TEST_F(GridWindow, ClickOnAnotherLinePostsTheChangedOne) {
    TypeKeys("4", Settle);
    Click(grid.Hwnd(), Centre(grid.CellRect(1, 1)));
    EXPECT_EQ(Shown(), "4:A|02:B");
    EXPECT_EQ(State(), 'B');
    EXPECT_EQ(lines->cds.ActiveRow(), 1);
    EXPECT_EQ(grid.Editing().Column(), 1);
}

TEST_F(GridWindow, RefusedPostShowsItsMessageAndKeepsTheLineOpen) {
    Press(VK_END, VK_CONTROL);
    Press(VK_DOWN);
    Press(VK_TAB);
    TypeKeys("x", Settle);
    {
        const std::wstring title = ui::ErrorDisplayTitle();
        BoxAnswer ok(title.c_str(), VK_RETURN);
        Press(VK_TAB);  // no sequence code: the post is refused
        EXPECT_TRUE(ok.Answered());
    }
    EXPECT_EQ(Shown(), "01:A|02:B|:x");
    EXPECT_EQ(State(), 'I');
    EXPECT_EQ(lines->cds.ActiveRow(), 2);
    EXPECT_EQ(grid.Editing().Column(), 0);  // the column of the missing value
    EXPECT_TRUE(GridHasFocus());
    TypeKeys("03", Settle);
    Press(VK_UP);
    EXPECT_EQ(Shown(), "01:A|02:B|03:x");
}

TEST_F(GridWindow, LeavingTheGridDropsAnUntouchedNewLine) {
    Press(VK_END, VK_CONTROL);
    Press(VK_DOWN);
    EXPECT_EQ(State(), 'I');
    Click(button.Get(), {10, 10});
    EXPECT_EQ(GetFocus(), button.Get());
    EXPECT_EQ(Shown(), "01:A|02:B");
    EXPECT_EQ(State(), 'B');
}

TEST_F(GridWindow, LeavingTheGridStoresTheEditorWithoutPosting) {
    Press(VK_TAB);
    TypeKeys("zz", Settle);
    Click(button.Get(), {10, 10});
    EXPECT_EQ(GetFocus(), button.Get());
    EXPECT_EQ(Shown(), "01:zz|02:B");
    EXPECT_EQ(State(), 'E');
    EXPECT_FALSE(IsWindowVisible(grid.EditorHwnd()));
    Click(grid.Hwnd(), Centre(grid.CellRect(0, 1)));  // back into the grid
    EXPECT_TRUE(GridHasFocus());
    EXPECT_EQ(State(), 'E');
}

TEST_F(GridWindow, DraggingATitleBoundaryResizesTheColumn) {
    const int edge = grid.CellRect(0, 0).right;
    const int y = grid.RowHeight() / 2;
    Drag(grid.Hwnd(), {edge, y}, {edge + 30, y});
    EXPECT_EQ(grid.ColumnWidth(0), 23 + 30);
    EXPECT_EQ(Shown(), "01:A|02:B");
}

// In the form's own modal run (which moves the focus on Tab between tab
// stops), Tab and Enter stay inside the grid.
TEST(GridInModalForm, TabAndEnterNeverLeaveTheGrid) {
    Watchdog watchdog{60s};
    LineDataSet lines("01 A,02 B");
    db::TDataSource source;
    source.SetDataSet(&lines.cds);
    ui::TForm form;
    form.CreateForm({.client_width = 520, .client_height = 300, .caption = "modal grid test"});
    ui::TDBGrid grid;
    grid.Create(form, {.control = {.left = 0, .top = 0, .width = 424, .height = 200},
                       .data_source = &source,
                       .columns = dialog::LineGridColumns()});
    grid.OnKeyPress = [](ui::TDBGrid&, wchar_t& key) {
        if (key == L'\r') KeyDown(VK_TAB);
    };
    ui::WindowHandle button(
        CreateWindowExW(0, L"BUTTON", L"exit", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        430, 220, 75, 25, form.Hwnd(), nullptr, ui::ModuleInstance(), nullptr));
    form.OnShow = [&] { form.FocusControl(grid.Hwnd()); };

    // Once the form runs, each step notes whether the focus is in the grid,
    // then acts. A step comes only once the input before it has been
    // handled; the keys are only injected: the form's own loop reads them.
    std::vector<bool> focus_in_grid;
    auto noted = [&](std::function<void()> action) {
        return Do([&focus_in_grid, &grid, action] {
            HWND focus = GetFocus();
            focus_in_grid.push_back(focus == grid.Hwnd() || focus == grid.EditorHwnd());
            action();
        });
    };
    StepScript script({WaitFor([&] { return GetActiveWindow() == form.Hwnd(); }),
                       noted([] { Tap(VK_TAB); }),     // LINE_NO to LINE_NAME
                       noted([] { Tap(VK_RETURN); }),  // to the next line
                       noted([] { Tap(VK_TAB); }),
                       noted([] { Tap(VK_RETURN); }),  // past the last line: a new one
                       noted([&] { form.Close(); })});
    form.ShowModal();

    EXPECT_EQ(focus_in_grid, std::vector<bool>(5, true));
    EXPECT_EQ(lines.Shown(), "01:A|02:B|:");
    EXPECT_EQ(lines.cds.ActiveRow(), 2);
    EXPECT_EQ(grid.Editing().Column(), 0);
}

class LongGridWindow : public GridWindow {
protected:
    void SetUp() override {
        std::string rows;
        for (int i = 10; i < 60; ++i) {
            if (i > 10) rows += ',';
            rows += std::to_string(i);
            rows += " x";
        }
        Build(rows);
    }
};

TEST_F(LongGridWindow, DisabledGridFollowsTheCurrentRecord) {
    grid.SetEnabled(false);
    lines->cds.Last();
    Settle();
    EXPECT_GT(grid.TopRow(), 0);
    EXPECT_EQ(grid.TopRow() + grid.VisibleRows() - 1, 49);
    lines->cds.First();
    Settle();
    EXPECT_EQ(grid.TopRow(), 0);
}

// A grid whose form is not shown yet takes its data's changes at once, so
// that the form's first paint shows its scroll bar already set.
TEST_F(LongGridWindow, HiddenGridSetsItsScrollBarAtOnce) {
    ShowWindow(form.Hwnd(), SW_HIDE);
    lines->cds.Last();  // no message handled after it
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(grid.Hwnd(), SB_VERT, &si));
    EXPECT_EQ(si.nMax, 49);
    EXPECT_EQ(si.nPage, UINT(grid.VisibleRows()));
    EXPECT_EQ(si.nPos, 50 - grid.VisibleRows());
    EXPECT_EQ(grid.TopRow(), si.nPos);
}

TEST_F(LongGridWindow, PageDownMovesByTheVisibleRows) {
    Press(VK_NEXT);
    EXPECT_EQ(lines->cds.ActiveRow(), grid.VisibleRows());
    EXPECT_LE(grid.TopRow(), lines->cds.ActiveRow());
    EXPECT_GT(grid.TopRow() + grid.VisibleRows(), lines->cds.ActiveRow());
}

// The grid and the navigator paint again only what a key changed: after
// every key they show what painting them afresh shows.
TEST_F(LongGridWindow, AfterEveryKeyTheWindowsShowWhatAFullRepaintShows) {
    struct Step {
        const char* name;
        BYTE vk;
        BYTE modifier = 0;
    };
    const Step steps[] = {
        {"Down", VK_DOWN},
        {"PageDown", VK_NEXT},
        {"PageDown again", VK_NEXT},
        {"PageUp", VK_PRIOR},
        {"Right", VK_RIGHT},
        {"Left", VK_LEFT},
        {"F2 opens the editor", VK_F2},
        {"a typed character", '7'},
        {"Escape restores the cell", VK_ESCAPE},
        {"Escape cancels the line", VK_ESCAPE},
        {"Ctrl+End", VK_END, VK_CONTROL},
        {"PageDown on the last line", VK_NEXT},
        {"Down appends a line", VK_DOWN},
        {"Up drops it", VK_UP},
        {"Ctrl+Home", VK_HOME, VK_CONTROL},
        {"PageUp on the first line", VK_PRIOR},
        {"Insert", VK_INSERT},
        {"Escape drops the inserted line", VK_ESCAPE},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Press(step.vk, step.modifier);
        for (HWND window : {grid.Hwnd(), nav.Hwnd()}) {
            const std::vector<uint32_t> shown = ScreenPixels(window, grid.EditorHwnd());
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            EXPECT_TRUE(shown == ScreenPixels(window, grid.EditorHwnd()))
                << (window == grid.Hwnd() ? "the grid" : "the navigator")
                << " shows a stale picture";
        }
    }
}

class EmptyGridWindow : public GridWindow {
protected:
    void SetUp() override { Build(""); }
};

TEST_F(EmptyGridWindow, TwoEntersBeginTheFirstLine) {
    InstallEnterAsTab();
    Press(VK_RETURN);  // LINE_NO to LINE_NAME
    EXPECT_EQ(grid.Editing().Column(), 1);
    EXPECT_EQ(State(), 'B');
    Press(VK_RETURN);  // past the last column: the first line
    EXPECT_EQ(Shown(), ":");
    EXPECT_EQ(State(), 'I');
    EXPECT_EQ(grid.Editing().Column(), 0);
}

TEST_F(EmptyGridWindow, TypingBeginsALine) {
    TypeKeys("01", Settle);
    EXPECT_EQ(State(), 'I');
    Press(VK_TAB);
    TypeKeys("first", Settle);
    Press(VK_TAB);
    EXPECT_EQ(Shown(), "01:first|:");
    EXPECT_EQ(lines->cds.RecordCount(), 1);
    EXPECT_EQ(State(), 'I');
}

// A post refused for a missing value, by whichever control asked for it:
// the message is shown, and the focus is back in the grid on the column of
// the missing value, so the clerk types it straight away.
struct Refusal {
    const char* name;
    std::function<void(ui::TDBGrid&, ui::TDBNavigator&)> leave;
};

void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

class RefusedPost : public GridWindow, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPost, LeavesTheFocusOnTheMissingField) {
    Press(VK_END, VK_CONTROL);
    Press(VK_DOWN);  // a new line at the end
    Press(VK_TAB);
    TypeKeys("x", Settle);  // LINE_NAME only, the editor open
    {
        const std::wstring title = ui::ErrorDisplayTitle();
        BoxAnswer ok(title.c_str(), VK_RETURN);
        GetParam().leave(grid, nav);
        EXPECT_TRUE(ok.Answered());
    }
    EXPECT_TRUE(GridHasFocus());
    EXPECT_EQ(grid.Editing().Column(), 0);
    EXPECT_EQ(State(), 'I');
    TypeKeys("03", Settle);
    Press(VK_UP);
    EXPECT_EQ(Shown(), "01:A|02:B|03:x");
}

INSTANTIATE_TEST_SUITE_P(
    ByEachControl, RefusedPost,
    testing::Values(Refusal{"NavigatorPost",
                            [](ui::TDBGrid&, ui::TDBNavigator& nav) {
                                Click(nav.Hwnd(), Centre(nav.ButtonRect(ui::TNavigateBtn::nbPost)));
                            }},
                    Refusal{"NavigatorPrior",
                            [](ui::TDBGrid&, ui::TDBNavigator& nav) {
                                Click(nav.Hwnd(),
                                      Centre(nav.ButtonRect(ui::TNavigateBtn::nbPrior)));
                            }},
                    Refusal{"NavigatorInsert",
                            [](ui::TDBGrid&, ui::TDBNavigator& nav) {
                                Click(nav.Hwnd(),
                                      Centre(nav.ButtonRect(ui::TNavigateBtn::nbInsert)));
                            }},
                    Refusal{"ClickOnAnotherLine",
                            [](ui::TDBGrid& grid, ui::TDBNavigator&) {
                                Click(grid.Hwnd(), Centre(grid.CellRect(0, 1)));
                            }},
                    Refusal{"UpKey", [](ui::TDBGrid&, ui::TDBNavigator&) { Press(VK_UP); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
