// Input injected with keybd_event and SendInput reaches the test display as
// a user's would, with no window manager: the window and dialog tests drive
// their windows so, with these helpers (tests/support/win32).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "tests/support/Watchdog.h"
#include "tests/support/win32/KeyInput.h"
#include "tests/support/win32/MouseInput.h"

namespace {

constexpr UINT_PTR kTypeTimer = 1;
constexpr UINT_PTR kWatchdogTimer = 2;
constexpr UINT kWatchdogMs = 10000;

// Lives on the test's stack; InputProc reaches it through the window's user data.
struct InputWindow {
    std::string typed;
    bool timed_out = false;
};

LRESULT CALLBACK InputProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* state = reinterpret_cast<InputWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
        case WM_TIMER:
            KillTimer(hwnd, wparam);
            if (wparam == kTypeTimer) {
                velmora::test::Tap('O');
                velmora::test::Tap('K');
                velmora::test::Tap(VK_RETURN);
            } else {
                state->timed_out = true;
                DestroyWindow(hwnd);
            }
            return 0;
        case WM_CHAR:
            if (wparam == L'\r') {
                DestroyWindow(hwnd);
            } else {
                state->typed += static_cast<char>(wparam);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

TEST(WineBed, InjectedKeysReachTheFocusedWindow) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = InputProc;
    window_class.hInstance = instance;
    window_class.lpszClassName = L"VelmoraWineBedInput";
    ASSERT_NE(RegisterClassW(&window_class), 0);

    InputWindow state;
    const HWND hwnd = CreateWindowExW(0, window_class.lpszClassName, L"input", WS_OVERLAPPEDWINDOW,
                                      10, 10, 200, 100, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // Read by the timers and the keys, which come only once the loop runs.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    SetTimer(hwnd, kTypeTimer, 100, nullptr);
    // GetMessageW would wait forever if the keys went elsewhere; this timer ends the loop instead.
    SetTimer(hwnd, kWatchdogTimer, kWatchdogMs, nullptr);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Makes the WM_CHAR messages InputProc collects out of the key presses.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    UnregisterClassW(window_class.lpszClassName, instance);

    EXPECT_FALSE(state.timed_out) << "no Enter reached the window";
    // Lower case, since the keys are pressed without Shift.
    EXPECT_EQ(state.typed, "ok");
}

// The tests click at the pixels the layout fixes: every pixel of the screen
// must be reachable through the normalised coordinates SendInput takes.
TEST(WineBed, AbsoluteMouseInputLandsOnTheIntendedPixel) {
    velmora::test::Watchdog watchdog{std::chrono::seconds(60)};
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    int missed = 0;
    // One walk covers all columns and all rows, though not all their pairs: on a 1024 by 768
    // screen, i = 900 aims at (900, 767).
    for (int i = 0; i < std::max(width, height); ++i) {
        POINT target{std::min(i, width - 1), std::min(i, height - 1)};
        velmora::test::SendMouse(target);
        POINT at{};
        GetCursorPos(&at);
        if (at.x != target.x || at.y != target.y) {
            if (++missed <= 5)
                ADD_FAILURE() << "aimed at (" << target.x << ", " << target.y << "), landed on ("
                              << at.x << ", " << at.y << ")";
        }
    }
    EXPECT_EQ(missed, 0);
}

}  // namespace
