// A data grid's accessibility: the grid is a table (ROLE_SYSTEM_TABLE, named
// for what it holds), its
// children the rows (ROLE_SYSTEM_ROW, named by their cells' texts joined),
// theirs the cells (ROLE_SYSTEM_CELL, named by the column title, valued by
// the cell's text). The current row and cell are selected, and focused while
// the grid has the focus; a disabled grid is unavailable throughout, a
// read-only one read-only.
//
// The grid answers WM_GETOBJECT through Handle and tells of its changes;
// the events go out from here.
#pragma once

#include <string>
#include <vector>

#include "ui/accessibility/AccessibleServer.h"
#include "ui/accessibility/AccessibleTree.h"
#include "ui/accessibility/TableModel.h"

namespace ui::accessibility {

class AccessibleTable final : private AccessibleTree {
public:
    explicit AccessibleTable(const TableModel& model) : model_(model), server_(*this) {}

    bool Handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
        return server_.Handle(hwnd, msg, wparam, lparam, result);
    }

    // After every change of the cursor or the focus: a focus event for the
    // current cell when it is another one than last told, or the focus came.
    void CursorMoved(HWND grid);
    // The focus left the grid: the cell is told again when it comes back.
    void FocusLeft() { told_focus_.clear(); }
    // A line began to be edited or inserted at `row`: its texts are kept.
    void EditBegan(int row);
    // The line at `row` was posted: a value event for each cell whose text
    // is not what it was when the editing began, a name event for the row.
    void EditEnded(HWND grid, int row);
    // The cell editor (a standard edit control) came or went.
    static void EditorShown(HWND editor, bool shown);

private:
    int ChildCount(const Path& node) const override;
    long Role(const Path& node) const override;
    std::wstring Name(const Path& node) const override;
    std::optional<std::wstring> Value(const Path& node) const override;
    long State(const Path& node) const override;
    RECT Bounds(const Path& node) const override;
    std::optional<Path> Focus() const override;

    std::vector<std::wstring> RowTexts(int row) const;

    const TableModel& model_;
    AccessibleServer server_;
    Path told_focus_;                    // the cell last told as focused; {} none
    std::vector<std::wstring> editing_;  // the texts of the line being edited
};

}  // namespace ui::accessibility
