/*
 * Collects the thread's visible, enabled top-level windows except the modal one, disables them,
 * and later enables just those.
 */
#include "ui/ModalWindows.h"

namespace ui {
namespace {

struct Walk {
    HWND modal;
    std::vector<HWND>& found;
};

BOOL CALLBACK CollectEnabled(HWND hwnd, LPARAM param) {
    auto& walk = *reinterpret_cast<Walk*>(param);
    // A window that was already disabled is left out, so EnableAgain does not enable it.
    if (hwnd != walk.modal && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
        walk.found.push_back(hwnd);
    return TRUE;
}

}  // namespace

DisabledThreadWindows::DisabledThreadWindows(HWND modal) {
    Walk walk{modal, windows_};
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&walk));
    // Disabled after the walk: disabling may change the thread's windows.
    for (HWND hwnd : windows_) EnableWindow(hwnd, FALSE);
}

void DisabledThreadWindows::EnableAgain() {
    // A window may have been destroyed in the meantime.
    for (HWND hwnd : windows_)
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    windows_.clear();
}

}  // namespace ui
