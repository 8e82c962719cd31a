// Texts wider than their cell: drawn with an ellipsis, and shown whole in a
// tooltip while the mouse is over the cell, also in a disabled grid (the
// head grid), which gets no mouse input of its own. Checked on the screen's
// pixels and by reading the tooltip window.
#include <cstdint>
#include <vector>

#include "os/CodePage.h"
#include "tests/support/win32/ScreenPixels.h"
#include "tests/ui/grid/GridWindowFixture.h"

namespace velmora::test {
namespace {

const std::wstring kCut1(50, L'\u6E2C');  // 測 x 50: far wider than the cell
const std::wstring kCut2(50, L'\u8A66');  // 試 x 50, the same width

// The pixels of a rectangle, with what the tests ask of them.
class Shot {
public:
    Shot(HDC source, const RECT& rc)
        : width_(rc.right - rc.left), height_(rc.bottom - rc.top), pixels_(DcPixels(source, rc)) {}
    // A client rectangle of `hwnd` as the screen shows it.
    static Shot Of(HWND hwnd, const RECT& rc) {
        ui::WindowDC dc(hwnd);
        return Shot(dc.Get(), rc);
    }
    uint32_t At(int x, int y) const { return pixels_[size_t(y * width_ + x)]; }
    int Height() const { return height_; }
    int Width() const { return width_; }
    // The first and the last column holding a pixel other than the top-left
    // one's (the background); -1 when there is none.
    int FirstInkColumn() const {
        for (int x = 0; x < width_; ++x)
            if (Inked(x)) return x;
        return -1;
    }
    int LastInkColumn() const {
        for (int x = width_ - 1; x >= 0; --x)
            if (Inked(x)) return x;
        return -1;
    }

private:
    bool Inked(int x) const {
        for (int y = 0; y < height_; ++y)
            if (At(x, y) != At(0, 0)) return true;
        return false;
    }
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

// How wide the ink of `text` is in `font`, drawn on its own.
int InkWidth(HGDIOBJ font, const wchar_t* text) {
    ui::WindowDC screen(nullptr);
    ui::MemoryDC dc(screen.Get());
    ui::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), 100, 40));
    ui::SelectGuard with_bitmap(dc.Get(), bitmap.Get());
    ui::SelectGuard with_font(dc.Get(), font);
    const RECT all{0, 0, 100, 40};
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutW(dc.Get(), 10, 10, text, int(wcslen(text)));
    const Shot shot(dc.Get(), all);
    return shot.LastInkColumn() - shot.FirstInkColumn() + 1;
}

// Lets the messages (and timers) of `ms` milliseconds be handled.
void Pump(DWORD ms) {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < ms;) Settle();
}

bool WaitUntil(const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < 3000) Settle();
    return done();
}

class CutText : public GridWindow, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        Build(os::WideToAnsi(L"01 " + kCut1 + L",02 " + kCut2 + L",03 A"));
        grid.SetEnabled(GetParam());
        Settle();
    }
    int EllipsisInk() const {
        return InkWidth(grid.Font() ? grid.Font() : GetStockObject(DEFAULT_GUI_FONT), L"...");
    }
    void Hover(int row, int column) { Mouse(grid.Hwnd(), Centre(grid.CellRect(row, column)), 0); }
    bool TipShows(const std::wstring& text) const {
        return IsWindowVisible(grid.TipHwnd()) && Text(grid.TipHwnd()) == text;
    }
};

// Two cut texts of the same width end in the same ellipsis, at the same
// place, clear of the cell's right edge; a text that fits ends early.
TEST_P(CutText, EndsInAnEllipsis) {
    InvalidateRect(grid.Hwnd(), nullptr, FALSE);
    UpdateWindow(grid.Hwnd());
    const Shot first = Shot::Of(grid.Hwnd(), grid.CellRect(0, 1));
    const Shot second = Shot::Of(grid.Hwnd(), grid.CellRect(1, 1));
    const Shot fits = Shot::Of(grid.Hwnd(), grid.CellRect(2, 1));
    const int end = first.LastInkColumn();
    ASSERT_GT(end, 0);
    EXPECT_EQ(second.LastInkColumn(), end);
    EXPECT_LT(end, first.Width() - 2) << "the text runs to the cell's edge";
    const int dots = EllipsisInk();
    ASSERT_GT(dots, 2);
    int differing = 0;
    for (int x = std::max(0, end - dots + 1); x <= end; ++x)
        for (int y = 0; y < first.Height(); ++y) differing += first.At(x, y) != second.At(x, y);
    EXPECT_EQ(differing, 0) << "the two cut texts end differently";
    EXPECT_LT(fits.LastInkColumn(), 20);
}

// The tooltip shows the whole text of the cut cell under the mouse, and
// goes when the mouse is over a text that fits or leaves the grid.
TEST_P(CutText, TooltipShowsTheWholeText) {
    Hover(0, 1);
    EXPECT_TRUE(WaitUntil([&] { return TipShows(kCut1); }));
    Pump(600);
    EXPECT_TRUE(TipShows(kCut1)) << "the tooltip stays while the mouse rests";
    Hover(1, 1);
    EXPECT_TRUE(WaitUntil([&] { return TipShows(kCut2); }));
    Hover(2, 1);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(grid.TipHwnd()); }));
    Hover(0, 1);
    EXPECT_TRUE(WaitUntil([&] { return TipShows(kCut1); }));
    Mouse(form.Hwnd(), {470, 100}, 0);  // beside the grid
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(grid.TipHwnd()); }));
}

INSTANTIATE_TEST_SUITE_P(InGrids, CutText, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Enabled" : "Disabled"; });

}  // namespace
}  // namespace velmora::test
