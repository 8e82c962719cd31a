#include "ui/controls/SkinButtonAccessible.h"

namespace ui {

std::wstring TbsSkinButton::Accessible::ButtonName(int) const {
    return WindowText(button_.Hwnd());
}

RECT TbsSkinButton::Accessible::ButtonBounds(int) const {
    RECT r{};
    GetWindowRect(button_.Hwnd(), &r);
    return r;
}

}  // namespace ui
