// What a control made of drawn push buttons tells assistive technology: the
// buttons' names, whether each can be pressed, where it is, and pressing
// it. The control as a whole is button kSelf; a control that is one button
// itself has no buttons below it. Read by AccessibleButtons.
#pragma once

#include <windows.h>

#include <string>

namespace ui::accessibility {

class ButtonsModel {
public:
    static constexpr int kSelf = -1;

    virtual int ButtonCount() const = 0;
    virtual std::wstring ButtonName(int button) const = 0;
    virtual std::wstring ButtonId(int /*button*/) const { return {}; }  // stable, not localised
    virtual bool ButtonEnabled(int button) const = 0;
    virtual bool ButtonFocused(int /*button*/) const { return false; }
    virtual RECT ButtonBounds(int button) const = 0;  // screen coordinates
    // Does what a click does; called for an enabled button only.
    virtual void PressButton(int button) = 0;

protected:
    ~ButtonsModel() = default;
};

}  // namespace ui::accessibility
