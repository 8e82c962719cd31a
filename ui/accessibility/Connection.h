// What a control's accessibility objects share with the control: its tree
// while the window lives, and the window. Objects outlive the window when a
// client still holds them; they then see no tree and fail cleanly.
#pragma once

#include <oleacc.h>

#include <optional>
#include <vector>

#include "ui/accessibility/AccessibleTree.h"

namespace ui::accessibility {

struct Connection {
    AccessibleTree* tree = nullptr;  // not owned; null once the window is gone
    HWND hwnd = nullptr;
    std::vector<IAccessible*> live;  // the objects alive, not owned (each leaves at its end)
};

// A node's child id as an event names it, seen from the control's own
// object: CHILDID_SELF for the control, 1 + index for its children, and for
// the grandchildren (the cells of a row) the negative of 1 + 256 * child +
// grandchild, so a node's children are at most 256.
long ChildIdOf(const Path& node);
// The node `id` names as seen from `self` (ids of grandchildren only from
// the control's own object); nothing when there is no such node now.
std::optional<Path> ResolveChildId(const AccessibleTree& tree, const Path& self, long id);

// The message a control posts to itself to carry out a default action that
// a client asked for (wparam 0, lparam the node's ChildIdOf).
UINT DefaultActionMessage();

}  // namespace ui::accessibility
