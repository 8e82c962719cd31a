// The bare program's grid: a window with the system's vertical scroll bar
// that paints rows of texts as the dialog's grids paint theirs, with the
// same calls (a title row and an indicator column of raised cells, the
// current row's triangle, each cell's text converted from ANSI and drawn
// with DrawTextW, the lines between cells), off screen and copied at once.
// PageDown and PageUp move the current row by a page: the thumb moves and
// the rows are painted again; a key that moves nothing paints nothing.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace bench {

using BareRows = std::vector<std::array<std::string, 2>>;  // ANSI texts

struct BareColumn {
    const wchar_t* title;
    int width;
};

class BareGrid {
public:
    // A child of `parent` at `bounds`, or a top-level window of that size
    // when `parent` is null. `rows` and `font` outlive the grid; a disabled
    // grid draws its texts grey.
    BareGrid(HWND parent, const RECT& bounds, std::array<BareColumn, 2> columns,
             const BareRows& rows, HFONT font, bool enabled);
    ~BareGrid();
    BareGrid(const BareGrid&) = delete;
    BareGrid& operator=(const BareGrid&) = delete;

    HWND Hwnd() const { return window_; }
    static constexpr wchar_t kClass[] = L"VelmoraBenchBareGrid";

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    int VisibleRows() const;
    RECT CellRect(int row, int column) const;
    void MoveBy(int rows);
    void UpdateScrollBar();
    void Paint(HDC dc, const RECT& client) const;
    void PaintCell(HDC dc, const RECT& cell, const std::string& ansi) const;

    HWND window_ = nullptr;
    std::array<BareColumn, 2> columns_;
    const BareRows& rows_;
    HFONT font_;
    int row_height_ = 18;
    int top_ = 0, current_ = 0;
};

}  // namespace bench
