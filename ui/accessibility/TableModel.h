// What a data grid tells assistive technology: rows of cells under column
// titles, the current cell, and where each cell is on the screen; and what
// a client may do to it as the user does: type into a cell, move the
// cursor. The accessible table (AccessibleTable) reads it when a client
// asks, and acts on it in the grid's own turn.
#pragma once

#include <windows.h>

#include <string>

namespace ui::accessibility {

class TableModel {
public:
    virtual std::wstring TableName() const = 0;  // what the table holds
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual std::wstring ColumnTitle(int column) const = 0;
    virtual std::wstring ColumnId(int column) const = 0;  // stable, not localised
    virtual std::wstring CellText(int row, int column) const = 0;
    virtual int CurrentRow() const = 0;  // -1: none
    virtual int CurrentColumn() const = 0;
    virtual bool HasFocus() const = 0;  // the grid or its cell editor
    virtual bool Enabled() const = 0;
    virtual bool ReadOnly() const = 0;
    // Screen coordinates; a cell out of view is empty.
    virtual RECT TableBounds() const = 0;
    virtual RECT CellBounds(int row, int column) const = 0;
    virtual RECT TitleBounds(int column) const = 0;  // the column's title

    // Whether typing `text` into the cell would be taken whole: the grid
    // can be typed into, and the cell's field stores every character and
    // holds them all.
    virtual bool CanType(int row, int column, const std::wstring& text) const = 0;
    // Types `text` into the cell in place of its text, as the user would.
    virtual void Type(int row, int column, const std::wstring& text) = 0;
    // Moves the cursor to the cell as a click on it does.
    virtual void MoveTo(int row, int column) = 0;
    // Brings the row into view.
    virtual void ScrollTo(int row) = 0;

protected:
    ~TableModel() = default;
};

}  // namespace ui::accessibility
