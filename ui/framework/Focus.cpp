/*
 * Moves the focus between tab stops and restores it after a box, with CanFocus deciding whether
 * the saved window may take it.
 */
#include "ui/framework/Focus.h"

namespace ui {

bool HandleTabKey(HWND root, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
    if (msg.hwnd != root && !IsChild(root, msg.hwnd)) return false;
    if (GetKeyState(VK_MENU) < 0) return false;
    LRESULT code =
        SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    bool backwards = GetKeyState(VK_SHIFT) < 0;
    HWND from = msg.hwnd == root ? nullptr : msg.hwnd;
    if (HWND next = GetNextDlgTabItem(root, from, backwards)) SetFocus(next);
    // Taken even when no tab stop was found.
    return true;
}

bool CanFocus(HWND hwnd) {
    for (HWND w = hwnd; w; w = GetParent(w)) {
        if (!IsWindowVisible(w) || !IsWindowEnabled(w)) return false;
        // Stop at the first non-child: GetParent would go on to a popup's owner, whose disabled
        // state must not count.
        if (!(GetWindowLongW(w, GWL_STYLE) & WS_CHILD)) break;
    }
    return hwnd && IsWindow(hwnd);
}

FocusRestorer::~FocusRestorer() {
    if (CanFocus(focus_)) SetFocus(focus_);
}

}  // namespace ui
