// What a data grid tells assistive technology: rows of cells under column
// titles, the current cell, and where each cell is on the screen. The
// accessible table (AccessibleTable) reads it when a client asks.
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
    virtual std::wstring CellText(int row, int column) const = 0;
    virtual int CurrentRow() const = 0;  // -1: none
    virtual int CurrentColumn() const = 0;
    virtual bool HasFocus() const = 0;  // the grid or its cell editor
    virtual bool Enabled() const = 0;
    virtual bool ReadOnly() const = 0;
    // Screen coordinates; a cell out of view is empty.
    virtual RECT TableBounds() const = 0;
    virtual RECT CellBounds(int row, int column) const = 0;

protected:
    ~TableModel() = default;
};

}  // namespace ui::accessibility
