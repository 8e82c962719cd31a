/*
 * Shows a small topmost box with a waiting text and a Cancel button while the caller's thread
 * waits for something else. Open creates it, and the caller then calls Pump repeatedly, which
 * handles the thread's messages and tells whether the user cancelled. A cancel only sets a flag:
 * the box stays up until Close. If the window cannot be created, Pump still works and the other
 * calls do nothing visible.
 */
#include "ui/WaitBox.h"

#include "os/CodePage.h"
#include "ui/WindowDpi.h"

namespace ui {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 110;
constexpr const char* kWaitingUtf8 = "正在等候資料庫回應…";
constexpr const char* kCancellingUtf8 = "正在取消…";
constexpr const char* kCancelUtf8 = "取消";

void RegisterClassOnce() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;  // replaced per window, see Open
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A class background given as a system colour is its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = TWaitBox::kClassName;
    RegisterClassExW(&wc);  // a second registration fails harmlessly
}

// The middle of the work area of the monitor the mouse pointer is on.
POINT BoxOrigin() {
    POINT cursor{};
    GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    // On a work area of 1920 by 1040 at (0, 0) the box starts at (810, 465).
    return {area.left + (area.right - area.left - kWidth) / 2,
            area.top + (area.bottom - area.top - kHeight) / 2};
}

}  // namespace

LRESULT CALLBACK TWaitBox::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* box = reinterpret_cast<TWaitBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const bool cancel =
        (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) || message == WM_CLOSE;
    // A click on Cancel does not take the foreground from the dialog (see
    // the header).
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    // Returning here keeps WM_CLOSE from DefWindowProcW, which would destroy the window while
    // hwnd_ still names it.
    if (box && cancel) {
        box->pressed_ = true;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void TWaitBox::Open() {
    RegisterClassOnce();
    // A press left from an earlier showing must not cancel this one.
    pressed_ = false;
    const POINT origin = BoxOrigin();
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClassName,
                            L"Velmora", WS_POPUP | WS_CAPTION, origin.x, origin.y, kWidth, kHeight,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    // The pointer is stored before the procedure that reads it is put in. The object must stay at
    // this address while the box is open.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWaitBox::WindowProc));

    font_ = MessageFont(WindowScale(nullptr));  // the screen's: the box has no owner
    RECT client{};
    GetClientRect(hwnd_, &client);
    text_ = CreateWindowExW(0, L"STATIC", os::Utf8ToWide(kWaitingUtf8).c_str(),
                            WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 12, client.right - 20, 20, hwnd_,
                            nullptr, nullptr, nullptr);
    button_ =
        CreateWindowExW(0, L"BUTTON", os::Utf8ToWide(kCancelUtf8).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        (client.right - 80) / 2, client.bottom - 36, 80, 26, hwnd_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), nullptr, nullptr);
    for (HWND child : {text_, button_})
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    // Shown without being activated, so the active window keeps the focus.
    ShowWindow(hwnd_, SW_SHOWNA);
}

bool TWaitBox::Pump(int ms) {
    // Waits at most `ms` milliseconds and returns sooner when a message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Handles Tab, Enter and Escape for the box; a message it has taken must not be dispatched
        // again. Messages for the thread's other windows are dispatched below.
        if (hwnd_ && IsDialogMessageW(hwnd_, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Reading clears the flag, so a press is reported once, and several within one call count as
    // one.
    return std::exchange(pressed_, false);
}

void TWaitBox::ShowCancelling() {
    if (!hwnd_) return;
    SetWindowTextW(text_, os::Utf8ToWide(kCancellingUtf8).c_str());
    EnableWindow(button_, FALSE);
}

void TWaitBox::Close() noexcept {
    // Destroys the two child controls as well. The font goes after them, since they use it until
    // then.
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = text_ = button_ = nullptr;
    font_.Reset();
}

}  // namespace ui
