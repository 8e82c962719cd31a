#include "ui/navigator/DBNavigatorAccessible.h"

namespace ui {

std::wstring TDBNavigator::Accessible::ButtonName(int button) const {
    static constexpr const wchar_t* kNames[kNavigatorButtonCount] = {
        L"First",  L"Prior", L"Next", L"Last",   L"Insert",
        L"Delete", L"Edit",  L"Post", L"Cancel", L"Refresh"};
    return button == kSelf ? L"" : kNames[button];
}

bool TDBNavigator::Accessible::ButtonEnabled(int button) const {
    return button == kSelf ? nav_.Enabled() : nav_.ButtonEnabled(TNavigateBtn(button));
}

RECT TDBNavigator::Accessible::ButtonBounds(int button) const {
    RECT r{};
    if (button == kSelf) {
        GetWindowRect(nav_.Hwnd(), &r);
        return r;
    }
    r = nav_.ButtonRect(TNavigateBtn(button));
    MapWindowPoints(nav_.Hwnd(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace ui
