#include "ui/framework/ModalWindows.h"

#include <exception>

namespace ui {
namespace {

struct Walk {
    HWND modal;
    std::vector<HWND>& found;
    std::exception_ptr failure;
};

// Called from inside the system's walk, which no exception may unwind
// through: a failure (no memory for the list) ends the walk and is kept for
// the caller.
BOOL CALLBACK CollectEnabled(HWND hwnd, LPARAM param) noexcept {
    auto& walk = *reinterpret_cast<Walk*>(param);
    try {
        if (hwnd != walk.modal && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
            walk.found.push_back(hwnd);
    } catch (...) {
        walk.failure = std::current_exception();
        return FALSE;
    }
    return TRUE;
}

}  // namespace

DisabledThreadWindows::DisabledThreadWindows(HWND modal) {
    Walk walk{modal, windows_, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&walk));
    if (walk.failure) std::rethrow_exception(walk.failure);
    // Disabled after the walk: disabling may change the thread's windows.
    for (HWND hwnd : windows_) EnableWindow(hwnd, FALSE);
}

void DisabledThreadWindows::EnableAgain() {
    for (HWND hwnd : windows_)
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    windows_.clear();
}

}  // namespace ui
