// The grid and the navigator in a real window under Wine, bound to an
// in-memory line dataset and showing the dialog's line grid columns, for
// tests that drive them with real input.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "dialog/GridColumns.h"
#include "tests/support/win32/WindowText.h"
#include "tests/ui/grid/LineDataSet.h"
#include "tests/ui/grid/WineInput.h"
#include "ui/framework/Form.h"
#include "ui/grid/DBGrid.h"
#include "ui/navigator/DBNavigator.h"

namespace velmora::test {

using namespace std::chrono_literals;

// A form holding the controls, as the dialog does; shown without its modal
// run so the test drives the messages itself.
class TestForm : public ui::TForm {
public:
    void Open() {
        CreateForm({.client_width = 520,
                    .client_height = 300,
                    .caption = "grid test",
                    .left = 20,
                    .top = 20});
        ShowWindow(Hwnd(), SW_SHOW);
        SetForegroundWindow(Hwnd());
    }
};

// Puts Unicode text on the clipboard, as another program copying it would.
inline void PutOnClipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(data), text.c_str(), bytes);
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

class GridWindow : public testing::Test {
protected:
    // `bound`: how long a test may run before the watchdog ends it.
    explicit GridWindow(std::chrono::seconds bound = 60s) : watchdog(bound) {}
    void SetUp() override { Build("01 A,02 B"); }

    void Build(const std::string& rows) {
        lines = std::make_unique<LineDataSet>(rows);
        source.SetDataSet(&lines->cds);
        form.Open();
        grid.Create(
            form, {.control = {.left = 0, .top = 0, .width = 424, .height = 200, .tab_stop = true},
                   .data_source = &source,
                   .columns = dialog::LineGridColumns()});
        nav.Create(form, {.control = {.left = 0, .top = 220, .width = 380, .height = 25},
                          .data_source = &source});
        // A control that takes the focus, as the dialog's exit button does.
        button = ui::WindowHandle(CreateWindowExW(
            0, L"BUTTON", L"exit", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 430, 220, 75,
            25, form.Hwnd(), nullptr, ui::ModuleInstance(), nullptr));
        grid.SetFocus();
        Settle();
    }

    // The Enter-as-Tab handler the dialog installs on its grids.
    void InstallEnterAsTab() {
        grid.OnKeyPress = [](ui::TDBGrid&, wchar_t& key) {
            if (key == L'\r') KeyDown(VK_TAB);
        };
    }

    bool GridHasFocus() const {
        HWND focus = GetFocus();
        return focus == grid.Hwnd() || focus == grid.EditorHwnd();
    }

    std::string Shown() const { return lines->Shown(); }
    char State() const { return lines->State(); }

    Watchdog watchdog;
    std::unique_ptr<LineDataSet> lines;
    db::TDataSource source;
    TestForm form;
    ui::TDBGrid grid;
    ui::TDBNavigator nav;
    ui::WindowHandle button;
};

}  // namespace velmora::test
