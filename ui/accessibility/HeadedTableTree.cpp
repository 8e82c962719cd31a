/*
 * Puts a header in front of a table's rows by moving each row down one place. Inner and Outer do
 * the shift for the paths, and the header's own nodes, which have no inner counterpart, are
 * answered here from the column titles. Questions about the table, its rows and cells go on to
 * MappedTree or straight to the inner tree.
 */
#include "ui/accessibility/HeadedTableTree.h"

#include "ui/accessibility/UiaApi.h"

namespace ui::accessibility {

std::optional<Path> HeadedTableTree::Inner(const Path& outer) const {
    if (IsHeader(outer)) return std::nullopt;
    Path inner = outer;
    // {1, 2} becomes the inner {0, 2}; the table itself, {}, stays as it is.
    if (!inner.empty()) --inner[0];
    return inner;
}

Path HeadedTableTree::Outer(const Path& inner) const {
    Path outer = inner;
    if (!outer.empty()) ++outer[0];
    return outer;
}

int HeadedTableTree::ChildCount(const Path& node) const {
    if (node.empty()) return inner_.ChildCount({}) + 1;
    // Header items are leaves, and the header has one for each column.
    if (IsHeader(node)) return node.size() == 1 ? ColumnCount() : 0;
    return MappedTree::ChildCount(node);
}

long HeadedTableTree::Role(const Path& node) const {
    if (IsHeader(node) && node.size() == 2) return ROLE_SYSTEM_COLUMNHEADER;
    return MappedTree::Role(node);
}

std::wstring HeadedTableTree::Name(const Path& node) const {
    if (IsHeader(node)) return node.size() == 2 ? ColumnTitle(node[1]) : std::wstring();
    return MappedTree::Name(node);
}

// The header is as available as its table, and never focused or selected.
long HeadedTableTree::State(const Path& node) const {
    // Masks out every other flag of the table, such as focus.
    if (IsHeader(node)) return inner_.State({}) & STATE_SYSTEM_UNAVAILABLE;
    return MappedTree::State(node);
}

RECT HeadedTableTree::Bounds(const Path& node) const {
    if (!IsHeader(node)) return MappedTree::Bounds(node);
    if (node.size() == 2) return ColumnTitleBounds(node[1]);
    RECT all{};
    for (int c = 0; c < ColumnCount(); ++c) {
        const RECT title = ColumnTitleBounds(c);
        // UnionRect ignores an empty rectangle, so a title that is out of view does not stretch
        // the header to the origin.
        UnionRect(&all, &all, &title);
    }
    return all;
}

std::optional<Path> HeadedTableTree::GridCell(int row, int column) const {
    // Grid rows do not count the header: row 0, column 2 is the inner {0, 2}, shown as {1, 2}.
    const auto cell = inner_.GridCell(row, column);
    return cell ? std::optional(Outer(*cell)) : std::nullopt;
}

std::optional<std::pair<int, int>> HeadedTableTree::GridPlace(const Path& node) const {
    // A header item has no place in the grid; {1, 2} gives row 0, column 2.
    const auto in = Inner(node);
    return in ? inner_.GridPlace(*in) : std::nullopt;
}

std::vector<Path> HeadedTableTree::ColumnHeaders() const {
    std::vector<Path> headers;
    for (int c = 0; c < ColumnCount(); ++c) headers.push_back({0, c});
    return headers;
}

int HeadedTableTree::UiaControlType(const Path& node) const {
    // 0 leaves the type of rows, cells and the table to their roles.
    if (!IsHeader(node)) return 0;
    return node.size() == 1 ? uia::kHeader : uia::kHeaderItem;
}

}  // namespace ui::accessibility
