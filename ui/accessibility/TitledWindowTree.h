// UI Automation's tree of a top-level window whose own accessible tree is
// its title bar (the skinned frame's): the window itself, named by its
// caption, with the title bar as its only child. Active Accessibility keeps
// the title bar on its own (OBJID_TITLEBAR), as the system's frames do.
#pragma once

#include <oleacc.h>

#include "ui/accessibility/MappedTree.h"

namespace ui::accessibility {

class TitledWindowTree final : public MappedTree {
public:
    // `title_bar` (not owned) outlives this tree.
    TitledWindowTree(AccessibleTree& title_bar, HWND hwnd) : MappedTree(title_bar), hwnd_(hwnd) {}

    std::optional<Path> Inner(const Path& outer) const override;
    Path Outer(const Path& inner) const override;

    int ChildCount(const Path& node) const override;
    long Role(const Path& node) const override;
    std::wstring Name(const Path& node) const override;
    long State(const Path& node) const override;
    RECT Bounds(const Path& node) const override;
    std::optional<Path> Focus() const override;

private:
    HWND hwnd_;
};

}  // namespace ui::accessibility
