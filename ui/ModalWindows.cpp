#include "ui/ModalWindows.h"

namespace ui {

DisabledThreadWindows::DisabledThreadWindows(HWND modal) : modal_(modal) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM self) -> BOOL {
            auto& me = *reinterpret_cast<DisabledThreadWindows*>(self);
            if (hwnd != me.modal_ && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
                me.windows_.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
    // Disabled after the walk: disabling may change the thread's windows.
    for (HWND hwnd : windows_) EnableWindow(hwnd, FALSE);
}

void DisabledThreadWindows::EnableAgain() {
    for (HWND hwnd : windows_)
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    windows_.clear();
}

}  // namespace ui
