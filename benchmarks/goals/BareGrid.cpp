/*
 * Draws a two-column table in a window of its own and moves a current row through it by pages. The
 * constructor binds the window to the object, measures the font and only then sets the scroll bar,
 * whose page depends on the row height. A page key goes from Procedure to MoveBy, which updates
 * the current and first shown rows and invalidates the window; the WM_PAINT that follows draws the
 * whole client area anew through Paint. VisibleRows and CellRect derive the geometry for all this
 * from row_height_.
 */
#include "benchmarks/goals/BareGrid.h"

#include <algorithm>
#include <stdexcept>

#include "benchmarks/goals/BareWindow.h"

namespace bench {
namespace {

constexpr int kIndicatorWidth = 11, kMargin = 2;

void Raised(HDC dc, RECT cell) {
    FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &cell, BDR_RAISEDINNER, BF_RECT);
}

}  // namespace

BareGrid::BareGrid(HWND parent, const RECT& bounds, std::array<BareColumn, 2> columns,
                   const BareRows& rows, HFONT font, bool enabled)
    : columns_(columns), rows_(rows), font_(font) {
    RegisterBareClass(BareGrid::kClass, Procedure);
    const DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VSCROLL | (enabled ? 0 : WS_DISABLED);
    window_ = CreateWindowExW(0, kClass, L"", style, bounds.left, bounds.top,
                              bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                              nullptr, GetModuleHandleW(nullptr), this);
    if (!window_) throw std::runtime_error("cannot create the bare grid");
    HDC dc = GetDC(window_);
    HGDIOBJ previous = SelectObject(dc, font_);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
    // The last 1 is the pixel CellRect leaves free under each cell for the line; a font 13 high
    // gives rows of 17.
    row_height_ = tm.tmHeight + 3 + 1;
    UpdateScrollBar();
    ShowWindow(window_, parent ? SW_SHOWNA : SW_SHOW);
}

BareGrid::~BareGrid() {
    // Null once WM_NCDESTROY has come, as when a parent went first and took this child with it, so
    // the handle is not destroyed twice.
    if (window_) DestroyWindow(window_);
}

int BareGrid::VisibleRows() const {
    RECT rc{};
    GetClientRect(window_, &rc);
    // The 1 taken off is the title row, and a row cut off at the bottom does not count: 180 pixels
    // at a row height of 17 give 10 - 1 = 9. The minimum of 1 keeps the clamp ranges in MoveBy
    // valid in a tiny window.
    return std::max(1, int(rc.bottom) / row_height_ - 1);
}

// Row top_ - 1 gives the title row and column -1 the indicator, for which the loop does not run.
// Each cell leaves a pixel free at its right and bottom for the lines: columns 23 and 325 wide put
// the cells at 0 to 11, 12 to 35 and 36 to 361.
RECT BareGrid::CellRect(int row, int column) const {
    int left = 0, width = kIndicatorWidth;
    for (int c = 0; c <= column; ++c) {
        left += width + 1;
        width = columns_[size_t(c)].width;
    }
    const int top = (row - top_ + 1) * row_height_;
    return {left, top, left + width, top + row_height_ - 1};
}

void BareGrid::UpdateScrollBar() {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_DISABLENOSCROLL greys the bar when all rows fit; without it the system would remove the
    // bar and the client area would widen.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = std::max(0, int(rows_.size()) - 1);
    si.nPage = UINT(VisibleRows());
    si.nPos = top_;
    SetScrollInfo(window_, SB_VERT, &si, TRUE);
}

void BareGrid::MoveBy(int rows) {
    const int visible = VisibleRows();
    const int current = std::clamp(current_ + rows, 0, std::max(0, int(rows_.size()) - 1));
    if (current == current_) return;
    current_ = current;
    // Scrolls just far enough to show the current row: with 9 visible rows, PageDown from row 0
    // makes row 9 current and top_ 1. The second clamp keeps the last page full, or top_ at 0 when
    // the rows do not fill one.
    int top = std::clamp(top_, current_ - visible + 1, current_);
    top = std::clamp(top, 0, std::max(0, int(rows_.size()) - visible));
    if (top != top_) {
        top_ = top;
        UpdateScrollBar();
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void BareGrid::PaintCell(HDC dc, const RECT& cell, const std::string& ansi) const {
    wchar_t text[256];
    // A counted input gets no terminator, so n must go on to DrawTextW; an empty text gives 0 and
    // draws nothing.
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), text, 255);
    RECT rc{cell.left + kMargin, cell.top + kMargin, cell.right - kMargin, cell.bottom};
    DrawTextW(dc, text, n, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void BareGrid::Paint(HDC dc, const RECT& client) const {
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ previous = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const bool enabled = IsWindowEnabled(window_);
    const bool focused = GetFocus() == window_;
    // One row beyond VisibleRows, so that a row cut off by the bottom edge is painted too; the row
    // count caps it to keep the index into rows_ valid.
    const int last = std::min(int(rows_.size()), top_ + VisibleRows() + 1);

    Raised(dc, {0, 0, kIndicatorWidth, row_height_ - 1});
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int c = 0; c < 2; ++c) {
        const RECT cell = CellRect(top_ - 1, c);
        Raised(dc, cell);
        RECT rc{cell.left + kMargin, cell.top + kMargin, cell.right - kMargin, cell.bottom};
        DrawTextW(dc, columns_[size_t(c)].title, -1, &rc,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
    for (int r = top_; r < last; ++r) {
        const RECT indicator = CellRect(r, -1);
        Raised(dc, indicator);
        if (r == current_) {
            const int cx = (indicator.left + indicator.right) / 2;
            const int cy = (indicator.top + indicator.bottom) / 2;
            // Four strips one pixel wide, 7, 5, 3 and 1 pixels high from left to right, form a
            // triangle pointing right.
            for (int i = 0; i < 4; ++i) {
                RECT dot{cx - 2 + i, cy - 3 + i, cx - 1 + i, cy + 4 - i};
                FillRect(dc, &dot, ink);
            }
        }
        for (int c = 0; c < 2; ++c) {
            RECT cell = CellRect(r, c);
            const bool current = enabled && focused && r == current_ && c == 0;
            if (current) FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(!enabled  ? COLOR_GRAYTEXT
                                         : current ? COLOR_HIGHLIGHTTEXT
                                                   : COLOR_WINDOWTEXT));
            PaintCell(dc, cell, rows_[size_t(r)][size_t(c)]);
            if (current) DrawFocusRect(dc, &cell);
        }
    }
    HBRUSH line = GetSysColorBrush(COLOR_BTNSHADOW);
    // The lines end below the last painted row; without rows, last and top_ are both 0 and only
    // the title row gets lines.
    const int bottom = (last - top_ + 1) * row_height_;
    const int right = CellRect(0, 1).right;
    for (int c = -1; c < 2; ++c) {
        const RECT cell = CellRect(top_, c);
        RECT rc{cell.right, 0, cell.right + 1, bottom};
        FillRect(dc, &rc, line);
    }
    for (int r = top_ - 1; r < last; ++r) {
        const RECT cell = CellRect(r, -1);
        RECT rc{0, cell.bottom, right + 1, cell.bottom + 1};
        FillRect(dc, &rc, line);
    }
    SelectObject(dc, previous);
}

LRESULT CALLBACK BareGrid::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = BoundObject<BareGrid>(window, message, lparam);
    if (!self) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_ERASEBKGND:
            // Reports the background as erased, since Paint fills the whole client area; a
            // separate erase would show as flicker.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC target = BeginPaint(window, &ps);
            RECT client{};
            GetClientRect(window, &client);
            HDC memory = CreateCompatibleDC(target);
            // Made from the target: a new memory DC holds a monochrome bitmap, and one compatible
            // with that would lose the colours.
            HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
            HGDIOBJ previous = SelectObject(memory, bitmap);
            self->Paint(memory, client);
            BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
            // The bitmap must leave the DC before it can be deleted.
            SelectObject(memory, previous);
            DeleteObject(bitmap);
            DeleteDC(memory);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_KEYDOWN:
            if (wparam == VK_NEXT || wparam == VK_PRIOR) {
                self->MoveBy(wparam == VK_NEXT ? self->VisibleRows() : -self->VisibleRows());
                return 0;
            }
            break;
        case WM_NCDESTROY:
            self->window_ = nullptr;
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace bench
