#include "ui/grid/CellTip.h"

#include "base/Exception.h"

namespace ui {

TOOLINFOW CellTip::Tool(const std::wstring* text) const {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner_;
    tool.uId = 1;
    tool.lpszText = const_cast<wchar_t*>(text ? text->c_str() : L"");
    return tool;
}

void CellTip::Create() {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    tip_ = WindowHandle(CreateWindowExW(
        WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, GetAncestor(owner_, GA_ROOT), nullptr, ModuleInstance(), nullptr));
    if (!tip_) throw Exception("Cannot create a window");
    TOOLINFOW tool = Tool();
    SendMessageW(tip_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Wide texts wrap rather than run off the screen.
    SendMessageW(tip_.Get(), TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN) / 2);
}

void CellTip::Show(const std::wstring& text, const RECT& cell) {
    if (!tip_) Create();
    const POINT at{cell.left, cell.bottom + 2};
    if (shown_ && shown_->text == text && shown_->at.x == at.x && shown_->at.y == at.y) return;
    TOOLINFOW tool = Tool(&text);
    SendMessageW(tip_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_.Get(), TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    if (!shown_) SendMessageW(tip_.Get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    shown_ = Shown{text, at};
}

void CellTip::Hide() {
    if (!tip_ || !shown_) return;
    TOOLINFOW tool = Tool();
    SendMessageW(tip_.Get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    shown_.reset();
}

}  // namespace ui
