// A plain top-level window with the skinned frame, as a form uses it, and
// the helpers that drive it with real input.
#pragma once

#include <windows.h>

#include <functional>

#include "skin/win32/BusinessSkinForm.h"
#include "skin/win32/SkinData.h"
#include "tests/support/win32/KeyInput.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/MouseInput.h"
#include "ui/framework/Window.h"

namespace velmora::test {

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

// Runs the thread's messages until `done` holds; false when it does not
// within `bound_ms`.
inline bool PumpUntil(const std::function<bool()>& done, DWORD bound_ms = 5000) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > bound_ms) return false;
        DispatchPending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Handles the thread's messages for 150 ms.
inline void PumpBriefly() {
    PumpUntil([] { return false; }, 150);
}

// A left click at `screen`, the pointer first moved there and settled.
inline void ClickAt(POINT screen) {
    SendMouse(screen);
    PumpBriefly();
    SendMouse(screen, MOUSEEVENTF_LEFTDOWN);
    SendMouse(screen, MOUSEEVENTF_LEFTUP);
}

// Alt+Space, the keyboard's way to the system menu.
inline void AltSpace() {
    Tap(VK_SPACE, VK_MENU);
}

}  // namespace velmora::test
