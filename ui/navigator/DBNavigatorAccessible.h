// The navigator as assistive technology sees it: a tool bar named by its
// window's text, of ten push buttons named in Traditional Chinese for what
// they do (第一筆 ... 重新整理; the names are never shown, not even as hints),
// each unavailable while it is disabled, pressed by its default action as a
// click presses it.
#pragma once

#include "ui/accessibility/AccessibleButtons.h"
#include "ui/navigator/DBNavigator.h"

namespace ui {

class TDBNavigator::Accessible final : public accessibility::ButtonsModel {
public:
    explicit Accessible(TDBNavigator& nav) : nav_(nav), buttons_(*this, ROLE_SYSTEM_TOOLBAR) {}

    bool Handle(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
        return buttons_.Handle(nav_.Hwnd(), msg, wparam, lparam, result);
    }
    // After every change of the dataset and of the window's enabling.
    void StatesMaybeChanged() { buttons_.StatesMaybeChanged(nav_.Hwnd()); }

    int ButtonCount() const override { return int(kNavigatorButtonCount); }
    std::wstring ButtonName(int button) const override;
    std::wstring ButtonId(int button) const override;
    bool ButtonEnabled(int button) const override;
    RECT ButtonBounds(int button) const override;
    void PressButton(int button) override { nav_.BtnClick(TNavigateBtn(button)); }

private:
    TDBNavigator& nav_;
    accessibility::AccessibleButtons buttons_;
};

}  // namespace ui
