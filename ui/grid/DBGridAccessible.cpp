#include "ui/grid/DBGridAccessible.h"

#include "os/CodePage.h"
#include "ui/core/LineActions.h"

namespace ui {

void TDBGrid::Accessible::EditingChanged() {
    db::TDataSet* ds = grid_.editing_.DataSet();
    const bool editing = ds && ds->Active() && IsEditing(*ds);
    if (editing == edit_.active) return;
    if (editing) {
        const bool insert = ds->State() == db::dsInsert;
        edit_ = {true, insert, ds->RecordCount(), insert ? 0 : ds->GetBookmark()};
        table.EditBegan(ds->ActiveRow());
        return;
    }
    const bool posted = edit_.insert ? ds && ds->RecordCount() == edit_.records + 1
                                     : ds && ds->GetBookmark() == edit_.bookmark;
    edit_ = {};
    if (posted) table.EditEnded(grid_.Hwnd(), ds->ActiveRow());
}

int TDBGrid::Accessible::RowCount() const {
    return grid_.RowCount();
}

int TDBGrid::Accessible::ColumnCount() const {
    return grid_.editing_.ColumnCount();
}

std::wstring TDBGrid::Accessible::ColumnTitle(int column) const {
    const db::TField* field = grid_.editing_.ColumnField(column);
    return os::AnsiToWide(field ? field->DisplayLabel()
                                : grid_.columns_[size_t(column)].field_name);
}

std::wstring TDBGrid::Accessible::ColumnId(int column) const {
    return os::AnsiToWide(grid_.columns_[size_t(column)].field_name);
}

std::wstring TDBGrid::Accessible::CellText(int row, int column) const {
    const db::TField* field = grid_.editing_.ColumnField(column);
    if (!field || row < 0 || row >= RowCount()) return {};
    return os::AnsiToWide(grid_.editing_.DataSet()->RowText(row, *field));
}

int TDBGrid::Accessible::CurrentRow() const {
    return grid_.ActiveRow();
}

int TDBGrid::Accessible::CurrentColumn() const {
    return grid_.editing_.Column();
}

bool TDBGrid::Accessible::HasFocus() const {
    return grid_.focused_;
}

bool TDBGrid::Accessible::Enabled() const {
    return grid_.Enabled();
}

// Nothing can be typed into a disabled grid, nor into one whose dataset
// cannot be changed.
bool TDBGrid::Accessible::ReadOnly() const {
    const db::TDataSet* ds = grid_.editing_.DataSet();
    return !Enabled() || !ds || !ds->CanModify();
}

RECT TDBGrid::Accessible::TableBounds() const {
    RECT r{};
    GetWindowRect(grid_.Hwnd(), &r);
    return r;
}

RECT TDBGrid::Accessible::CellBounds(int row, int column) const {
    if (row < grid_.top_row_ || row >= grid_.top_row_ + grid_.VisibleRows()) return {};
    return OnScreen(grid_.CellRect(row, column));
}

// The title row is the display row above the top one.
RECT TDBGrid::Accessible::TitleBounds(int column) const {
    return OnScreen(grid_.CellRect(grid_.top_row_ - 1, column));
}

RECT TDBGrid::Accessible::OnScreen(const RECT& cell) const {
    RECT client{}, shown{};
    GetClientRect(grid_.Hwnd(), &client);
    if (!IntersectRect(&shown, &cell, &client)) return {};
    MapWindowPoints(grid_.Hwnd(), nullptr, reinterpret_cast<POINT*>(&shown), 2);
    return shown;
}

// The same refusals as the cell editor's: a grid that cannot be typed into,
// a control character (a line break among them), a character the code page
// cannot hold, more bytes than the field's size.
bool TDBGrid::Accessible::CanType(int row, int column, const std::wstring& text) const {
    const db::TField* field = grid_.editing_.ColumnField(column);
    if (ReadOnly() || !field || row < 0 || row >= RowCount()) return false;
    for (wchar_t ch : text)
        if (ch < L' ') return false;
    if (!os::AnsiHolds(text)) return false;
    return field->Size() <= 0 || os::WideToAnsi(text).size() <= size_t(field->Size());
}

// As the user types it: the cursor to the cell as a click takes it, the
// line into its edit state, the text into the cell's editor, and on into
// the field as Enter stores it; the line is posted when it is left, as ever.
void TDBGrid::Accessible::Type(int row, int column, const std::wstring& text) {
    GridEditing& editing = grid_.editing_;
    grid_.Run([&] {
        editing.ClickCell(row - grid_.ActiveRow(), column);
        if (editing.Column() != column || grid_.ActiveRow() != row) return;
        if (!grid_.LineEditable() || !editing.OpenForTyping()) return;
        editing.EditorChanged(os::WideToAnsi(text));
        editing.StoreEditor();
    });
}

void TDBGrid::Accessible::MoveTo(int row, int column) {
    grid_.Run([&] { grid_.editing_.ClickCell(row - grid_.ActiveRow(), column); });
}

// The grid shows the rows around its cursor: a row out of view is brought
// in by moving there, as the mouse wheel does.
void TDBGrid::Accessible::ScrollTo(int row) {
    if (row >= grid_.top_row_ && row < grid_.top_row_ + grid_.VisibleRows()) return;
    grid_.ScrollBy(row - grid_.ActiveRow());
}

}  // namespace ui
