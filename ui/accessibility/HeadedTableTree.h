// UI Automation's tree of a table, with a header of its own: the table,
// then a header ({0}) holding one header item per column ({0, c}, named by
// the column's title), then the rows as Active Accessibility has them
// ({r + 1}, their cells {r + 1, c}). Active Accessibility has no header:
// there each cell is named by its column's title.
#pragma once

#include <oleacc.h>

#include "ui/accessibility/MappedTree.h"

namespace ui::accessibility {

class HeadedTableTree final : public MappedTree {
public:
    // `table` (not owned) outlives this tree.
    explicit HeadedTableTree(AccessibleTree& table) : MappedTree(table) {}

    std::optional<Path> Inner(const Path& outer) const override;
    Path Outer(const Path& inner) const override;

    int ChildCount(const Path& node) const override;
    long Role(const Path& node) const override;
    std::wstring Name(const Path& node) const override;
    long State(const Path& node) const override;
    RECT Bounds(const Path& node) const override;
    std::optional<Path> GridCell(int row, int column) const override;
    std::optional<std::pair<int, int>> GridPlace(const Path& node) const override;
    int GridRowCount() const override { return inner_.GridRowCount(); }
    std::vector<Path> ColumnHeaders() const override;
    int UiaControlType(const Path& node) const override;

private:
    static bool IsHeader(const Path& node) { return !node.empty() && node[0] == 0; }
};

}  // namespace ui::accessibility
