// A plain top-level window with the skinned frame, as a form uses it, and
// the helpers that drive it with real input under a watchdog.
#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include "skin/win32/BusinessSkinForm.h"
#include "skin/win32/SkinData.h"
#include "tests/ui/UiScript.h"
#include "ui/Window.h"

namespace skintest {

inline constexpr int kClientWidth = 688;
inline constexpr int kClientHeight = 391;

class SkinnedWindow : public ui::Window {
public:
    TbsCompressedStoredSkin stored;
    TbsSkinData data;
    TbsBusinessSkinForm skin_form;
    int close_requests = 0;
    bool painted = false;
    bool first_paint_skinned = false;
    std::function<void()> on_timer;  // run by WM_TIMER 1, in whatever loop runs

    // Loads the built-in skin first, as a form does while its components
    // load, then creates, skins and shows the window.
    void Open(unsigned border_icons) {
        stored.LoadFromResource();
        data.CompressedStoredSkin = &stored;
        data.Loaded();
        RegisterClassOnce(
            {.name = L"VelmoraSkinTestWindow", .background = GetSysColorBrush(COLOR_BTNFACE)});
        DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
        RECT r{0, 0, kClientWidth, kClientHeight};
        AdjustWindowRectEx(&r, style, FALSE, 0);
        Create({.class_name = L"VelmoraSkinTestWindow",
                .text = L"側賣頭管理",
                .style = style,
                .x = 120,
                .y = 80,
                .width = r.right - r.left,
                .height = r.bottom - r.top});
        skin_form.SkinData = &data;
        skin_form.BorderIcons = border_icons;
        skin_form.Attach(Hwnd());
        ShowWindow(Hwnd(), SW_SHOW);
        UpdateWindow(Hwnd());
        SetForegroundWindow(Hwnd());
        SetFocus(Hwnd());
    }

    // A caption button's centre in screen coordinates.
    POINT ButtonCentre(skin::TCaptionButton button) const {
        RECT r = skin_form.CaptionButtonRect(button), window;
        GetWindowRect(Hwnd(), &window);
        return {window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2};
    }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
        if ((msg == WM_NCPAINT || msg == WM_PAINT) && !painted) {
            painted = true;
            first_paint_skinned = !data.Empty() && skin_form.Active();
        }
        LRESULT result = 0;
        if (skin_form.HandleMessage(Hwnd(), msg, wparam, lparam, result)) return result;
        if (msg == WM_CLOSE) {
            ++close_requests;  // a form would close here; the test keeps the window
            return 0;
        }
        if (msg == WM_TIMER && wparam == 1) {
            KillTimer(Hwnd(), 1);
            if (on_timer) on_timer();
            return 0;
        }
        return DefaultProc(msg, wparam, lparam);
    }
};

// Fails the whole program after a bound instead of letting a lost input
// hang the run.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds bound)
        : thread_([this, bound] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, bound, [this] { return done_; })) {
                  std::fprintf(stderr, "watchdog: the test did not finish in time\n");
                  std::fflush(stderr);
                  ExitProcess(3);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread thread_;
};

// Runs the thread's messages until `done` holds; false when it does not
// within `bound_ms`.
inline bool PumpUntil(const std::function<bool()>& done, DWORD bound_ms = 5000) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > bound_ms) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

inline void Settle() {
    PumpUntil([] { return false; }, 150);
}

inline void MoveMouse(POINT screen) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = LONG((screen.x * 65536 + GetSystemMetrics(SM_CXSCREEN) / 2) /
                    GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = LONG((screen.y * 65536 + GetSystemMetrics(SM_CYSCREEN) / 2) /
                    GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

inline void ClickAt(POINT screen) {
    MoveMouse(screen);
    Settle();
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof in[0]);
}

// Alt+Space, the keyboard's way to the system menu.
inline void AltSpace() {
    uitest::KeyDown(VK_MENU);
    uitest::Tap(VK_SPACE);
    uitest::KeyUp(VK_MENU);
}

}  // namespace skintest
