// The skinned frame's caption as assistive technology sees it: the title
// bar (answered for OBJID_TITLEBAR, since the standard caption is gone),
// named by the caption, with the shown caption buttons as push buttons whose
// default action "按下" does what a click does.
#pragma once

#include <vector>

#include "skin/win32/BusinessSkinForm.h"
#include "ui/accessibility/AccessibleButtons.h"

namespace skin {

class TbsBusinessSkinForm::Accessible final : public ui::accessibility::ButtonsModel {
public:
    explicit Accessible(TbsBusinessSkinForm& frame)
        : frame_(frame), buttons_(*this, ROLE_SYSTEM_TITLEBAR) {}

    bool Handle(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
        return buttons_.Handle(frame_.hwnd_, msg, wparam, lparam, result);
    }
    // The caption, or a caption button's name (roll-up, maximise), may have
    // changed.
    void NamesMaybeChanged(TCaptionButton button);
    void CaptionChanged() { buttons_.NameChanged(frame_.hwnd_, kSelf); }

    int ButtonCount() const override { return int(Shown().size()); }
    std::wstring ButtonName(int button) const override;
    std::wstring ButtonId(int button) const override;
    bool ButtonEnabled(int button) const override;
    RECT ButtonBounds(int button) const override;
    void PressButton(int button) override { frame_.Click(Shown()[size_t(button)]); }

private:
    std::vector<TCaptionButton> Shown() const;  // left to right

    TbsBusinessSkinForm& frame_;
    ui::accessibility::AccessibleButtons buttons_;
};

}  // namespace skin
