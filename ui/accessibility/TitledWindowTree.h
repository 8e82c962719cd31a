// UI Automation's tree of a top-level window whose own accessible tree is
// its title bar (the skinned frame's): the window itself, named by its
// caption, with the title bar as its only child. Active Accessibility keeps
// the title bar on its own (OBJID_TITLEBAR), as the system's frames do.
#pragma once

#include <oleacc.h>

#include "ui/accessibility/AccessibleTree.h"

namespace ui::accessibility {

class TitledWindowTree final : public AccessibleTree {
public:
    // `title_bar` (not owned) outlives this tree.
    TitledWindowTree(AccessibleTree& title_bar, HWND hwnd) : title_bar_(title_bar), hwnd_(hwnd) {}

    // A node of the title bar's tree as seen from the window, and back.
    static Path Outer(const Path& inner);
    static Path Inner(const Path& outer) { return Path(outer.begin() + 1, outer.end()); }

    int ChildCount(const Path& node) const override;
    long Role(const Path& node) const override;
    std::wstring Name(const Path& node) const override;
    std::optional<std::wstring> Value(const Path& node) const override;
    long State(const Path& node) const override;
    RECT Bounds(const Path& node) const override;
    std::wstring DefaultAction(const Path& node) const override;
    void DoDefaultAction(const Path& node) override;
    std::optional<Path> Focus() const override;
    std::wstring AutomationId(const Path& node) const override;

private:
    AccessibleTree& title_bar_;
    HWND hwnd_;
};

}  // namespace ui::accessibility
