// The skinned button as assistive technology sees it: one push button named
// by its caption, whose default action "按下" does what a click does.
#pragma once

#include "ui/accessibility/AccessibleButtons.h"
#include "ui/controls/SkinButton.h"

namespace ui {

class TbsSkinButton::Accessible final : public accessibility::ButtonsModel {
public:
    explicit Accessible(TbsSkinButton& button)
        : button_(button), buttons_(*this, ROLE_SYSTEM_PUSHBUTTON) {}

    bool Handle(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
        return buttons_.Handle(button_.Hwnd(), msg, wparam, lparam, result);
    }
    void CaptionChanged() { buttons_.NameChanged(button_.Hwnd(), kSelf); }

    int ButtonCount() const override { return 0; }
    std::wstring ButtonName(int) const override;
    bool ButtonEnabled(int) const override { return button_.Enabled(); }
    bool ButtonFocused(int) const override { return button_.Focused(); }
    RECT ButtonBounds(int) const override;
    void PressButton(int) override { button_.Click(); }

private:
    TbsSkinButton& button_;
    accessibility::AccessibleButtons buttons_;
};

}  // namespace ui
