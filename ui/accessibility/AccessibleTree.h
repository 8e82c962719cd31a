// What the accessibility objects of one control read: its tree of nodes,
// each addressed by its path from the control's own object. The controls do
// not implement this themselves; they implement one of the small models
// (TableModel, ButtonsModel), which map their rows, cells and buttons onto it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui::accessibility {

// The child indexes from the control's object down: {} is the control,
// {2} its third child, {2, 0} that child's first child.
using Path = std::vector<int>;

class AccessibleTree {
public:
    virtual int ChildCount(const Path& node) const = 0;
    virtual long Role(const Path& node) const = 0;  // ROLE_SYSTEM_...
    virtual std::wstring Name(const Path& node) const = 0;
    virtual std::optional<std::wstring> Value(const Path&) const { return std::nullopt; }
    virtual long State(const Path& node) const = 0;  // STATE_SYSTEM_... flags
    // Screen coordinates; empty when the node is not on the screen.
    virtual RECT Bounds(const Path& node) const = 0;
    // Empty: the node has no default action.
    virtual std::wstring DefaultAction(const Path&) const { return {}; }
    // Carries the default action out. Runs from the control's window
    // procedure, never inside a client's call; may throw (the failure goes
    // to the error display).
    virtual void DoDefaultAction(const Path&) {}
    // The node that has the keyboard focus, if it is in this tree.
    virtual std::optional<Path> Focus() const { return std::nullopt; }

    // The node that is selected (a table's current cell), if any.
    virtual std::optional<Path> Selection() const { return std::nullopt; }

    // What UI Automation reads beyond that. A stable id, not localised.
    virtual std::wstring AutomationId(const Path&) const { return {}; }
    // The columns of a tree that is a table of rows of cells; 0: not one.
    virtual int ColumnCount() const { return 0; }
    // Whether `text` may be set as the node's value as typing it would be
    // taken (the field can store every character, it fits).
    virtual bool CanSetValue(const Path&, const std::wstring&) const { return false; }
    // Carried out as DoDefaultAction is, in the control's own turn: the
    // value set as typed (after CanSetValue), the node made the current one
    // as a click makes it, the node brought into view.
    virtual void SetValue(const Path&, const std::wstring&) {}
    virtual void Select(const Path&) {}
    virtual void ScrollIntoView(const Path&) {}

    // A table's grid as UI Automation sees it: the node of the cell at a
    // row and column, a cell's row and column, the rows, the header items
    // of the columns, what the columns are called and where their titles
    // are (screen coordinates). By default a table's rows are its children
    // and their cells theirs, with no header items.
    virtual std::optional<Path> GridCell(int row, int column) const {
        if (row < 0 || row >= GridRowCount() || column < 0 || column >= ColumnCount())
            return std::nullopt;
        return Path{row, column};
    }
    virtual std::optional<std::pair<int, int>> GridPlace(const Path& node) const {
        if (node.size() != 2 || ColumnCount() == 0) return std::nullopt;
        return std::pair{node[0], node[1]};
    }
    virtual int GridRowCount() const { return ColumnCount() > 0 ? ChildCount({}) : 0; }
    virtual std::vector<Path> ColumnHeaders() const { return {}; }
    virtual std::wstring ColumnTitle(int) const { return {}; }
    virtual RECT ColumnTitleBounds(int) const { return {}; }
    // The node's UI Automation control type where its role does not say it;
    // 0: the one of its role.
    virtual int UiaControlType(const Path&) const { return 0; }

protected:
    ~AccessibleTree() = default;
};

// The deepest node at or below `from` whose bounds hold the screen point
// (x, y); empty when `from` itself does not hold it. Children are searched
// in order, so an earlier sibling wins where bounds overlap.
inline std::optional<Path> DeepestNodeAt(const AccessibleTree& tree, Path from, long x, long y) {
    const auto holds = [&](const Path& node) {
        const RECT r = tree.Bounds(node);
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    if (!holds(from)) return std::nullopt;
    for (bool deeper = true; deeper;) {
        deeper = false;
        const int count = tree.ChildCount(from);
        from.push_back(0);
        for (int i = 0; i < count && !deeper; ++i) {
            from.back() = i;
            deeper = holds(from);
        }
        if (!deeper) from.pop_back();
    }
    return from;
}

}  // namespace ui::accessibility
