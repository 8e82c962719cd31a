#include "ui/navigator/DBNavigatorAccessible.h"

namespace ui {

// The buttons' names in the dialog's language: first record, previous,
// next, last, add, delete, edit, save, cancel, refresh.
std::wstring TDBNavigator::Accessible::ButtonName(int button) const {
    static constexpr const wchar_t* kNames[kNavigatorButtonCount] = {
        L"第一筆", L"上一筆", L"下一筆", L"最後一筆", L"新增",
        L"刪除",   L"編輯",   L"儲存",   L"取消",     L"重新整理"};
    return button == kSelf ? WindowText(nav_.Hwnd()) : kNames[button];
}

// The buttons' names in the platform's own terms (TNavigateBtn).
std::wstring TDBNavigator::Accessible::ButtonId(int button) const {
    static constexpr const wchar_t* kIds[kNavigatorButtonCount] = {
        L"nbFirst",  L"nbPrior", L"nbNext", L"nbLast",   L"nbInsert",
        L"nbDelete", L"nbEdit",  L"nbPost", L"nbCancel", L"nbRefresh"};
    return button == kSelf ? L"" : kIds[button];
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
