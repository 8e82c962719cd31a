/*
 * Clicks, measures and checks windows for tests, and clears leftover quit requests so that they
 * cannot end the next message loop.
 */
#include "tests/ui/UiWindows.h"

#include "tests/support/win32/MouseInput.h"

namespace velmora::test {

void ClickAt(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    SendMouse(centre);
    SendMouse(centre, MOUSEEVENTF_LEFTDOWN);
    SendMouse(centre, MOUSEEVENTF_LEFTUP);
}

bool AnyBoxOpen() {
    return ThreadWindow(L"#32770") != nullptr;
}

RECT RectInParent(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    // For a window without a parent, GetParent gives null and the rectangle stays in screen
    // coordinates.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool DrainQuit() {
    MSG msg;
    bool any = false;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) any = true;
    return any;
}

}  // namespace velmora::test
