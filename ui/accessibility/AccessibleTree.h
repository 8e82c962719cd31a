// What the accessibility objects of one control read: its tree of nodes,
// each addressed by its path from the control's own object. The controls do
// not implement this themselves; they implement one of the small models
// (TableModel, ButtonsModel), which map their rows, cells and buttons onto it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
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

protected:
    ~AccessibleTree() = default;
};

}  // namespace ui::accessibility
