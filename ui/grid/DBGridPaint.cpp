// The grid's picture: the title row, the indicator column, the visible rows
// and the lines between cells, painted off-screen and copied at once.
#include <algorithm>

#include "db/DataSet.h"
#include "os/CodePage.h"
#include "ui/framework/Gdi.h"
#include "ui/grid/DBGrid.h"

namespace ui {
namespace {

void FillSolid(HDC dc, const RECT& rc, int color) {
    FillRect(dc, &rc, GetSysColorBrush(color));
}

// Where a cell's text goes: a margin of two designed pixels left, top and
// right.
RECT TextRect(const RECT& cell, const Scale& scale) {
    const int margin = scale(2);
    return {cell.left + margin, cell.top + margin, cell.right - margin, cell.bottom};
}

// A text too wide for its cell ends in an ellipsis, so the cut is seen.
void DrawCellText(HDC dc, const RECT& cell, const std::string& ansi, const Scale& scale) {
    std::wstring text = os::AnsiToWide(ansi);
    RECT rc = TextRect(cell, scale);
    DrawTextW(dc, text.c_str(), int(text.size()), &rc,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

bool TDBGrid::TextCut(const std::wstring& text, const RECT& cell) const {
    WindowDC dc(Hwnd());
    SelectGuard font(dc.Get(), CellFont());
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), text.c_str(), int(text.size()), &size);
    const RECT rc = TextRect(cell, Scaling());
    return size.cx > rc.right - rc.left;
}

void TDBGrid::PaintIndicator(HDC dc, const RECT& cell, int row) const {
    FillSolid(dc, cell, COLOR_BTNFACE);
    DrawEdge(dc, const_cast<RECT*>(&cell), BDR_RAISEDINNER, BF_RECT);
    if (row != ActiveRow()) return;
    HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
    const int cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
    // The marks are designed around the cell's centre at 96 DPI.
    const Scale& s = Scaling();
    auto dot = [&](int l, int t, int r, int b) {
        RECT rc{cx + s(l - cx), cy + s(t - cy), cx + s(r - cx), cy + s(b - cy)};
        FillRect(dc, &rc, ink);
    };
    switch (editing_.DataSet()->State()) {
        case db::dsEdit:  // an I-beam
            dot(cx - 2, cy - 4, cx + 3, cy - 3);
            dot(cx, cy - 4, cx + 1, cy + 5);
            dot(cx - 2, cy + 4, cx + 3, cy + 5);
            break;
        case db::dsInsert:  // an asterisk
            dot(cx, cy - 3, cx + 1, cy + 4);
            dot(cx - 3, cy, cx + 4, cy + 1);
            dot(cx - 2, cy - 2, cx - 1, cy - 1);
            dot(cx + 2, cy - 2, cx + 3, cy - 1);
            dot(cx - 2, cy + 2, cx - 1, cy + 3);
            dot(cx + 2, cy + 2, cx + 3, cy + 3);
            break;
        default:  // the current record: a triangle pointing right
            for (int i = 0; i < 4; ++i) dot(cx - 2 + i, cy - 3 + i, cx - 1 + i, cy + 4 - i);
            break;
    }
}

void TDBGrid::Paint(HDC dc, const RECT& client) {
    FillSolid(dc, client, COLOR_WINDOW);
    SelectGuard font(dc, CellFont());
    SetBkMode(dc, TRANSPARENT);

    const bool enabled = IsWindowEnabled(Hwnd());
    const bool focused = GetFocus() == Hwnd();
    db::TDataSet* ds = editing_.Active() ? editing_.DataSet() : nullptr;
    const int rows = RowCount(), active = ActiveRow();
    const int last = std::min(rows, top_row_ + VisibleRows() + 1);
    const int right = CellRect(0, editing_.ColumnCount() - 1).right;

    // The title row and the indicator column are fixed cells.
    RECT corner{0, 0, IndicatorWidth(), row_height_ - 1};
    FillSolid(dc, corner, COLOR_BTNFACE);
    DrawEdge(dc, &corner, BDR_RAISEDINNER, BF_RECT);
    for (int c = 0; c < editing_.ColumnCount(); ++c) {
        RECT cell = CellRect(top_row_ - 1, c);
        FillSolid(dc, cell, COLOR_BTNFACE);
        DrawEdge(dc, &cell, BDR_RAISEDINNER, BF_RECT);
        db::TField* field = editing_.ColumnField(c);
        if (!field && ds) field = ds->FindField(columns_[c].field_name);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        if (field) DrawCellText(dc, cell, field->DisplayLabel(), Scaling());
    }
    for (int r = top_row_; r < last; ++r) {
        PaintIndicator(dc, CellRect(r, -1), r);
        for (int c = 0; c < editing_.ColumnCount(); ++c) {
            RECT cell = CellRect(r, c);
            const bool current = enabled && focused && r == active && c == editing_.Column();
            if (current) FillSolid(dc, cell, COLOR_HIGHLIGHT);
            SetTextColor(dc, GetSysColor(!enabled  ? COLOR_GRAYTEXT
                                         : current ? COLOR_HIGHLIGHTTEXT
                                                   : COLOR_WINDOWTEXT));
            if (db::TField* field = editing_.ColumnField(c))
                DrawCellText(dc, cell, ds->RowText(r, *field), Scaling());
            if (current) DrawFocusRect(dc, &cell);
        }
    }
    // Column and row lines, one pixel right of and below each cell.
    HBRUSH line = GetSysColorBrush(COLOR_BTNSHADOW);
    const int bottom = (last - top_row_ + 1) * row_height_;
    for (int c = -1; c < editing_.ColumnCount(); ++c) {
        RECT cell = CellRect(top_row_, c);
        RECT rc{cell.right, 0, cell.right + 1, bottom};
        FillRect(dc, &rc, line);
    }
    for (int r = top_row_ - 1; r < last; ++r) {
        RECT cell = CellRect(r, -1);
        RECT rc{0, cell.bottom, right + 1, cell.bottom + 1};
        FillRect(dc, &rc, line);
    }
}

}  // namespace ui
