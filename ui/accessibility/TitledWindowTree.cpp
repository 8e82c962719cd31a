/*
 * Places a window node above the title bar's tree, so each inner path gains a leading 0. The
 * window's name and state are borrowed from the title bar's root, while its bounds and focus come
 * from the window handle.
 */
#include "ui/accessibility/TitledWindowTree.h"

namespace ui::accessibility {

std::optional<Path> TitledWindowTree::Inner(const Path& outer) const {
    if (outer.empty()) return std::nullopt;  // the window
    return Path(outer.begin() + 1, outer.end());
}

Path TitledWindowTree::Outer(const Path& inner) const {
    // The title bar's root {} is shown as {0}, and its child {3} as {0, 3}.
    Path outer{0};
    outer.insert(outer.end(), inner.begin(), inner.end());
    return outer;
}

int TitledWindowTree::ChildCount(const Path& node) const {
    return node.empty() ? 1 : MappedTree::ChildCount(node);
}

long TitledWindowTree::Role(const Path& node) const {
    return node.empty() ? ROLE_SYSTEM_WINDOW : MappedTree::Role(node);
}

// The window and its title bar are both named by the caption, and both
// unavailable while the window is disabled.
std::wstring TitledWindowTree::Name(const Path& node) const {
    return node.empty() ? inner_.Name({}) : MappedTree::Name(node);
}

long TitledWindowTree::State(const Path& node) const {
    return node.empty() ? inner_.State({}) : MappedTree::State(node);
}

RECT TitledWindowTree::Bounds(const Path& node) const {
    if (!node.empty()) return MappedTree::Bounds(node);
    // Stays empty if the window's rectangle cannot be read.
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
}

std::optional<Path> TitledWindowTree::Focus() const {
    // GetFocus sees only the calling thread's focus, so this has to run on the window's thread.
    if (GetFocus() == hwnd_) return Path{};
    return std::nullopt;
}

}  // namespace ui::accessibility
