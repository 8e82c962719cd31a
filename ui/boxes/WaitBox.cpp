#include "ui/boxes/WaitBox.h"

#include "os/CodePage.h"
#include "ui/framework/WindowDpi.h"

namespace ui {
namespace {

// The layout at 96 DPI; the box is laid out at the screen's DPI.
constexpr int kWidth = 300;
constexpr int kHeight = 110;
constexpr int kTextSide = 10;  // between the text and each side of the box
constexpr int kTextTop = 12;
constexpr int kTextHeight = 20;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonBottom = 36;  // from the button's top to the client area's bottom
constexpr const char* kWaitingUtf8 = "正在等候資料庫回應…";
constexpr const char* kCancellingUtf8 = "正在取消…";
constexpr const char* kCancelUtf8 = "取消";

void RegisterClassOnce() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;  // replaced per window, see Open
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = TWaitBox::kClassName;
    RegisterClassExW(&wc);  // a second registration fails harmlessly
}

// Where a box of `size` sits in the middle of the work area of the monitor
// the mouse pointer is on.
POINT BoxOrigin(SIZE size) {
    POINT cursor{};
    GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    return {area.left + (area.right - area.left - size.cx) / 2,
            area.top + (area.bottom - area.top - size.cy) / 2};
}

}  // namespace

LRESULT CALLBACK TWaitBox::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* box = reinterpret_cast<TWaitBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const bool cancel =
        (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) || message == WM_CLOSE;
    // A click on Cancel does not take the foreground from the dialog (see
    // the header).
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (box && cancel) {
        box->pressed_ = true;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void TWaitBox::Open() {
    RegisterClassOnce();
    pressed_ = false;
    const Scale s = WindowScale(nullptr);  // the screen's: the box has no owner
    const SIZE size{s(kWidth), s(kHeight)};
    const POINT origin = BoxOrigin(size);
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClassName,
                            L"Velmora", WS_POPUP | WS_CAPTION, origin.x, origin.y, size.cx, size.cy,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWaitBox::WindowProc));

    font_ = MessageFont(s);
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int side = s(kTextSide), button_width = s(kButtonWidth);
    text_ = CreateWindowExW(
        0, L"STATIC", os::Utf8ToWide(kWaitingUtf8).c_str(), WS_CHILD | WS_VISIBLE | SS_CENTER, side,
        s(kTextTop), client.right - 2 * side, s(kTextHeight), hwnd_, nullptr, nullptr, nullptr);
    button_ = CreateWindowExW(
        0, L"BUTTON", os::Utf8ToWide(kCancelUtf8).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, (client.right - button_width) / 2,
        client.bottom - s(kButtonBottom), button_width, s(kButtonHeight), hwnd_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), nullptr, nullptr);
    for (HWND child : {text_, button_})
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    ShowWindow(hwnd_, SW_SHOWNA);
}

bool TWaitBox::Pump(int ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (hwnd_ && IsDialogMessageW(hwnd_, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return std::exchange(pressed_, false);
}

void TWaitBox::ShowCancelling() {
    if (!hwnd_) return;
    SetWindowTextW(text_, os::Utf8ToWide(kCancellingUtf8).c_str());
    EnableWindow(button_, FALSE);
}

void TWaitBox::Close() noexcept {
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = text_ = button_ = nullptr;
    font_.Reset();
}

}  // namespace ui
