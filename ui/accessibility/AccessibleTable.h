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
    explicit AccessibleTable(TableModel& model) : model_(model), server_(*this) {}

    bool Handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
        return server_.Handle(hwnd, msg, wparam, lparam, result);
    }

    // After every change of the cursor, the focus or the rows: a focus event
    // for the current cell when it is another one than last told, or the
    // focus came; a reorder event for the table when lines came or went.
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
    std::optional<Path> Selection() const override;
    std::wstring AutomationId(const Path& node) const override;
    int ColumnCount() const override { return model_.ColumnCount(); }
    std::wstring ColumnTitle(int column) const override { return model_.ColumnTitle(column); }
    RECT ColumnTitleBounds(int column) const override { return model_.TitleBounds(column); }
    bool CanSetValue(const Path& node, const std::wstring& text) const override;
    void SetValue(const Path& node, const std::wstring& text) override;
    void Select(const Path& node) override;
    void ScrollIntoView(const Path& node) override { model_.ScrollTo(node[0]); }

    std::vector<std::wstring> RowTexts(int row) const;

    TableModel& model_;
    AccessibleServer server_;
    Path told_focus_;                    // the cell last told as focused; {} none
    int told_rows_ = -1;                 // the row count last told; -1 none yet
    std::vector<std::wstring> editing_;  // the texts of the line being edited
};

}  // namespace ui::accessibility
