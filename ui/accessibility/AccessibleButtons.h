// The accessibility of a control made of drawn push buttons (the
// navigator, the caption buttons of a skinned frame) or of one such button
// (the exit button): the control's object has the role given, its children
// are push buttons with the default action "按下" (press), unavailable while they
// cannot be pressed. A control that is one button is itself the push button.
#pragma once

#include <vector>

#include "ui/accessibility/AccessibleServer.h"
#include "ui/accessibility/AccessibleTree.h"
#include "ui/accessibility/ButtonsModel.h"

namespace ui::accessibility {

class AccessibleButtons final : private AccessibleTree {
public:
    // `role`: ROLE_SYSTEM_TOOLBAR, ROLE_SYSTEM_TITLEBAR (answered for
    // OBJID_TITLEBAR) or ROLE_SYSTEM_PUSHBUTTON.
    AccessibleButtons(ButtonsModel& model, long role);

    bool Handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
        return server_.Handle(hwnd, msg, wparam, lparam, result);
    }

    // After anything that may enable or disable buttons: a state event for
    // each button whose availability is not what it was last told.
    void StatesMaybeChanged(HWND hwnd);
    // A button's name changed (kSelf: the control's).
    void NameChanged(HWND hwnd, int button);

private:
    int ChildCount(const Path& node) const override;
    long Role(const Path& node) const override;
    std::wstring Name(const Path& node) const override;
    long State(const Path& node) const override;
    RECT Bounds(const Path& node) const override;
    std::wstring DefaultAction(const Path& node) const override;
    void DoDefaultAction(const Path& node) override;
    std::optional<Path> Focus() const override;
    std::wstring AutomationId(const Path& node) const override {
        return model_.ButtonId(ButtonOf(node));
    }

    static int ButtonOf(const Path& node) { return node.empty() ? ButtonsModel::kSelf : node[0]; }
    bool IsButton(const Path& node) const {
        return !node.empty() || role_ == ROLE_SYSTEM_PUSHBUTTON;
    }
    bool Available(int button) const;

    ButtonsModel& model_;
    const long role_;
    AccessibleServer server_;
    std::vector<bool> told_available_;  // per button, as last told
};

}  // namespace ui::accessibility
