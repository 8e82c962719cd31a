#include "skin/win32/CaptionButtonsAccessible.h"

#include "ui/framework/Window.h"

namespace skin {

std::vector<TCaptionButton> TbsBusinessSkinForm::Accessible::Shown() const {
    std::vector<TCaptionButton> shown;
    for (TCaptionButton b :
         {TCaptionButton::SystemMenu, TCaptionButton::RollUp, TCaptionButton::Minimize,
          TCaptionButton::Maximize, TCaptionButton::Close})
        if (frame_.ButtonShown(b)) shown.push_back(b);
    return shown;
}

// The names say what pressing does now, in the dialog's language: system
// menu, roll up or down, minimise, maximise or restore, close.
std::wstring TbsBusinessSkinForm::Accessible::ButtonName(int button) const {
    if (button == kSelf) return ui::WindowText(frame_.hwnd_);
    switch (Shown()[size_t(button)]) {
        case TCaptionButton::SystemMenu:
            return L"系統功能表";
        case TCaptionButton::RollUp:
            return frame_.RolledUp() ? L"展開" : L"捲起";
        case TCaptionButton::Minimize:
            return L"最小化";
        case TCaptionButton::Maximize:
            return IsZoomed(frame_.hwnd_) ? L"還原" : L"最大化";
        case TCaptionButton::Close:
            return L"關閉";
    }
    return {};
}

std::wstring TbsBusinessSkinForm::Accessible::ButtonId(int button) const {
    if (button == kSelf) return L"TitleBar";
    static constexpr const wchar_t* kIds[] = {L"SystemMenu", L"RollUp", L"Minimize", L"Maximize",
                                              L"Close"};
    return kIds[size_t(Shown()[size_t(button)])];
}

bool TbsBusinessSkinForm::Accessible::ButtonEnabled(int) const {
    // The buttons have no disabled state of their own and follow the window.
    return IsWindowEnabled(frame_.hwnd_) != FALSE;
}

RECT TbsBusinessSkinForm::Accessible::ButtonBounds(int button) const {
    RECT window{};
    GetWindowRect(frame_.hwnd_, &window);
    if (button == kSelf) {
        // The title bar is the strip as high as the frame's top margin.
        window.bottom = window.top + frame_.Frame().top;
        return window;
    }
    RECT r = frame_.CaptionButtonRect(Shown()[size_t(button)]);
    OffsetRect(&r, window.left, window.top);
    return r;
}

// Translates the button into its present position; a hidden one matches nothing and raises no
// notification.
void TbsBusinessSkinForm::Accessible::NamesMaybeChanged(TCaptionButton changed) {
    const std::vector<TCaptionButton> shown = Shown();
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == changed) buttons_.NameChanged(frame_.hwnd_, int(i));
}

}  // namespace skin
