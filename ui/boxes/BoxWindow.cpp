/*
 * Places a box on the screen and fills it with controls. The origin is first centred on a
 * reference area, then clamped to the monitor's work area; each control is given the box's font as
 * soon as it exists.
 */
#include "ui/boxes/BoxWindow.h"

#include <algorithm>

#include "base/Exception.h"

namespace ui {

POINT BoxOrigin(HWND over, SIZE size) {
    const bool shown = over && IsWindowVisible(over);
    HMONITOR monitor = nullptr;
    if (shown) {
        monitor = MonitorFromWindow(over, MONITOR_DEFAULTTONEAREST);
    } else {
        POINT cursor{};
        GetCursorPos(&cursor);
        monitor = MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY);
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& work = info.rcWork;
    RECT area = work;
    if (shown) GetWindowRect(over, &area);
    const LONG x = area.left + (area.right - area.left - size.cx) / 2;
    const LONG y = area.top + (area.bottom - area.top - size.cy) / 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids. With a work area from 0 to 1000 and a box 1200 wide, the bound is max(0, -200) = 0,
    // so the box starts at the left edge.
    return {std::clamp(x, work.left, std::max(work.left, work.right - size.cx)),
            std::clamp(y, work.top, std::max(work.top, work.bottom - size.cy))};
}

HWND TBoxWindow::Child(const wchar_t* cls, const wchar_t* text, DWORD style, const RECT& bounds,
                       int id) {
    HWND child =
        CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top,
                        bounds.right - bounds.left, bounds.bottom - bounds.top, Hwnd(),
                        reinterpret_cast<HMENU>(INT_PTR(id)), ModuleInstance(), nullptr);
    if (!child) throw Exception("Cannot create a window");
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    return child;
}

}  // namespace ui
