// A tree that shows another tree's nodes under other paths, beside nodes of
// its own: the base of UI Automation's views that add elements Active
// Accessibility has not (a frame's window around its title bar, a table's
// header). Every question about a shown node goes to the other tree; a node
// of its own answers nothing unless the view says otherwise.
#pragma once

#include <oleacc.h>

#include "ui/accessibility/AccessibleTree.h"

namespace ui::accessibility {

class MappedTree : public AccessibleTree {
public:
    virtual ~MappedTree() = default;
    MappedTree(const MappedTree&) = delete;
    MappedTree& operator=(const MappedTree&) = delete;

    int ChildCount(const Path& node) const override;
    long Role(const Path& node) const override;
    std::wstring Name(const Path& node) const override;
    std::optional<std::wstring> Value(const Path& node) const override;
    long State(const Path& node) const override;
    RECT Bounds(const Path& node) const override;
    std::wstring DefaultAction(const Path& node) const override;
    void DoDefaultAction(const Path& node) override;
    std::optional<Path> Focus() const override;
    std::optional<Path> Selection() const override;
    std::wstring AutomationId(const Path& node) const override;
    int ColumnCount() const override { return inner_.ColumnCount(); }
    bool CanSetValue(const Path& node, const std::wstring& text) const override;
    void SetValue(const Path& node, const std::wstring& text) override;
    void Select(const Path& node) override;
    void ScrollIntoView(const Path& node) override;
    std::wstring ColumnTitle(int column) const override { return inner_.ColumnTitle(column); }
    RECT ColumnTitleBounds(int column) const override { return inner_.ColumnTitleBounds(column); }

    // The inner node `outer` shows; none for a node of this tree's own.
    virtual std::optional<Path> Inner(const Path& outer) const = 0;
    // Where an inner node is shown.
    virtual Path Outer(const Path& inner) const = 0;

protected:
    explicit MappedTree(AccessibleTree& inner) : inner_(inner) {}

    AccessibleTree& inner_;  // not owned; outlives this tree
};

}  // namespace ui::accessibility
