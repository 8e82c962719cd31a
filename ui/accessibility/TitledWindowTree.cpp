#include "ui/accessibility/TitledWindowTree.h"

namespace ui::accessibility {

Path TitledWindowTree::Outer(const Path& inner) {
    Path outer{0};
    outer.insert(outer.end(), inner.begin(), inner.end());
    return outer;
}

int TitledWindowTree::ChildCount(const Path& node) const {
    return node.empty() ? 1 : title_bar_.ChildCount(Inner(node));
}

long TitledWindowTree::Role(const Path& node) const {
    return node.empty() ? ROLE_SYSTEM_WINDOW : title_bar_.Role(Inner(node));
}

std::wstring TitledWindowTree::Name(const Path& node) const {
    return title_bar_.Name(node.empty() ? node : Inner(node));  // the caption for both
}

std::optional<std::wstring> TitledWindowTree::Value(const Path& node) const {
    if (node.empty()) return std::nullopt;
    return title_bar_.Value(Inner(node));
}

long TitledWindowTree::State(const Path& node) const {
    return title_bar_.State(node.empty() ? node : Inner(node));
}

RECT TitledWindowTree::Bounds(const Path& node) const {
    if (!node.empty()) return title_bar_.Bounds(Inner(node));
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
}

std::wstring TitledWindowTree::DefaultAction(const Path& node) const {
    return node.empty() ? std::wstring() : title_bar_.DefaultAction(Inner(node));
}

void TitledWindowTree::DoDefaultAction(const Path& node) {
    if (!node.empty()) title_bar_.DoDefaultAction(Inner(node));
}

std::optional<Path> TitledWindowTree::Focus() const {
    if (GetFocus() == hwnd_) return Path{};
    return std::nullopt;
}

std::wstring TitledWindowTree::AutomationId(const Path& node) const {
    return node.empty() ? std::wstring() : title_bar_.AutomationId(Inner(node));
}

}  // namespace ui::accessibility
