/*
 * Forwards questions and actions to the inner tree, with the path translated by the derived view.
 * Paths going in pass through Inner, and paths coming back from Focus and Selection pass through
 * Outer. The grid lookups, the column headers and the UI Automation control type are not
 * forwarded, so a view that moves rows must override them, or the defaults would apply to its
 * outer paths.
 */
#include "ui/accessibility/MappedTree.h"

namespace ui::accessibility {

int MappedTree::ChildCount(const Path& node) const {
    // An empty optional means a node of the view's own; an optional holding the empty path is the
    // inner root and is forwarded.
    const auto in = Inner(node);
    return in ? inner_.ChildCount(*in) : 0;
}

long MappedTree::Role(const Path& node) const {
    const auto in = Inner(node);
    // A view that wants another role for its own node overrides this.
    return in ? inner_.Role(*in) : ROLE_SYSTEM_GROUPING;
}

std::wstring MappedTree::Name(const Path& node) const {
    const auto in = Inner(node);
    return in ? inner_.Name(*in) : std::wstring();
}

std::optional<std::wstring> MappedTree::Value(const Path& node) const {
    const auto in = Inner(node);
    return in ? inner_.Value(*in) : std::nullopt;
}

long MappedTree::State(const Path& node) const {
    const auto in = Inner(node);
    return in ? inner_.State(*in) : 0;
}

RECT MappedTree::Bounds(const Path& node) const {
    const auto in = Inner(node);
    return in ? inner_.Bounds(*in) : RECT{};
}

std::wstring MappedTree::DefaultAction(const Path& node) const {
    const auto in = Inner(node);
    return in ? inner_.DefaultAction(*in) : std::wstring();
}

void MappedTree::DoDefaultAction(const Path& node) {
    // An action on a node of the view's own does nothing.
    if (const auto in = Inner(node)) inner_.DoDefaultAction(*in);
}

std::optional<Path> MappedTree::Focus() const {
    const auto focus = inner_.Focus();
    // The inner tree answers in its own paths, so the result must be mapped before a caller can
    // use it here.
    return focus ? std::optional(Outer(*focus)) : std::nullopt;
}

std::optional<Path> MappedTree::Selection() const {
    const auto selected = inner_.Selection();
    return selected ? std::optional(Outer(*selected)) : std::nullopt;
}

std::wstring MappedTree::AutomationId(const Path& node) const {
    const auto in = Inner(node);
    return in ? inner_.AutomationId(*in) : std::wstring();
}

bool MappedTree::CanSetValue(const Path& node, const std::wstring& text) const {
    const auto in = Inner(node);
    // Nothing can be set on the view's own nodes, which matches SetValue ignoring them.
    return in && inner_.CanSetValue(*in, text);
}

void MappedTree::SetValue(const Path& node, const std::wstring& text) {
    if (const auto in = Inner(node)) inner_.SetValue(*in, text);
}

void MappedTree::Select(const Path& node) {
    if (const auto in = Inner(node)) inner_.Select(*in);
}

void MappedTree::ScrollIntoView(const Path& node) {
    if (const auto in = Inner(node)) inner_.ScrollIntoView(*in);
}

}  // namespace ui::accessibility
