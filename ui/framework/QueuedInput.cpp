#include "ui/framework/QueuedInput.h"

namespace ui {
namespace {

// Each press of a key, a mouse button or a wheel.
constexpr UINT kPresses[] = {
    WM_KEYDOWN,       WM_SYSKEYDOWN,      WM_LBUTTONDOWN,   WM_LBUTTONDBLCLK,
    WM_RBUTTONDOWN,   WM_RBUTTONDBLCLK,   WM_MBUTTONDOWN,   WM_MBUTTONDBLCLK,
    WM_XBUTTONDOWN,   WM_XBUTTONDBLCLK,   WM_MOUSEWHEEL,    WM_MOUSEHWHEEL,
    WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONDBLCLK,
    WM_NCMBUTTONDOWN, WM_NCMBUTTONDBLCLK, WM_NCXBUTTONDOWN, WM_NCXBUTTONDBLCLK,
};

constexpr const wchar_t* kClassName = L"VelmoraPressDropper";
constexpr UINT kDropPresses = WM_APP;

}  // namespace

void DropQueuedPresses() noexcept {
    MSG msg;
    // PM_QS_INPUT: input only, so posted and sent messages wait their turn.
    for (UINT press : kPresses)
        while (PeekMessageW(&msg, nullptr, press, press, PM_REMOVE | PM_QS_INPUT)) {
        }
}

void TQueuedPressDropper::DropSoon() noexcept {
    try {
        if (!Hwnd()) {
            RegisterClassOnce({.name = kClassName});
            Create({.class_name = kClassName, .parent = HWND_MESSAGE});
        }
    } catch (...) {
        return;
    }
    PostMessageW(Hwnd(), kDropPresses, 0, 0);
}

LRESULT TQueuedPressDropper::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg != kDropPresses) return DefaultProc(msg, wparam, lparam);
    DropQueuedPresses();
    return 0;
}

}  // namespace ui
