// The data grid as assistive technology sees it: TDBGrid's rows, cells and
// cursor told to the accessible table, and the moments a line's editing
// begins and ends, so the table can tell what a post changed; a client's
// typing and moving go through the grid's own editing rules.
#pragma once

#include "db/DataSet.h"
#include "ui/accessibility/AccessibleTable.h"
#include "ui/grid/DBGrid.h"

namespace ui {

class TDBGrid::Accessible final : public accessibility::TableModel {
public:
    explicit Accessible(TDBGrid& grid) : grid_(grid), table(*this) {}

    // The dataset's edit or insert state began or ended.
    void EditingChanged();

    std::wstring TableName() const override { return WindowText(grid_.Hwnd()); }
    int RowCount() const override;
    int ColumnCount() const override;
    std::wstring ColumnTitle(int column) const override;
    std::wstring ColumnId(int column) const override;
    std::wstring CellText(int row, int column) const override;
    int CurrentRow() const override;
    int CurrentColumn() const override;
    bool HasFocus() const override;
    bool Enabled() const override;
    bool ReadOnly() const override;
    RECT TableBounds() const override;
    RECT CellBounds(int row, int column) const override;
    RECT TitleBounds(int column) const override;
    bool CanType(int row, int column, const std::wstring& text) const override;
    void Type(int row, int column, const std::wstring& text) override;
    void MoveTo(int row, int column) override;
    void ScrollTo(int row) override;

private:
    // A rectangle of the client area in screen coordinates, cut to what is
    // shown; empty when none of it is.
    RECT OnScreen(const RECT& cell) const;

    TDBGrid& grid_;

public:
    accessibility::AccessibleTable table;

private:
    // The line being edited: an insert is posted when the dataset holds one
    // record more at its end, an edit ends on the record it began on.
    struct Edit {
        bool active = false;
        bool insert = false;
        int records = 0;
        db::TBookmark bookmark = 0;
    } edit_;
};

}  // namespace ui
