// Real keyboard and mouse input for window tests under Wine: keys and clicks
// into the focused window, each followed by a message pump that lets the
// input arrive, and a watchdog that fails the run instead of letting it hang.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/Watchdog.h"
#include "tests/support/win32/KeyInput.h"
#include "tests/support/win32/MouseInput.h"

namespace velmora::test {

// Dispatches messages until none came for a short while, so injected input
// (and the Tab that Enter injects in turn) has been handled.
inline void Settle() {
    DWORD quiet_since = GetTickCount();
    const DWORD start = quiet_since;
    while (GetTickCount() - quiet_since < 150 && GetTickCount() - start < 5000) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            if (msg.message != WM_TIMER) quiet_since = GetTickCount();  // BoxAnswer ticks
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

// One key, optionally with Shift or Control held, and what it brings.
inline void Press(BYTE vk, BYTE modifier = 0) {
    Tap(vk, modifier);
    Settle();
}

// One mouse event at a point of `hwnd`'s client area.
inline void Mouse(HWND hwnd, POINT at, DWORD flags) {
    SendMouse(hwnd, at, flags);
    Settle();
}

// A left click at a point of `hwnd`'s client area.
inline void Click(HWND hwnd, POINT at) {
    Mouse(hwnd, at, 0);
    Mouse(hwnd, at, MOUSEEVENTF_LEFTDOWN);
    Mouse(hwnd, at, MOUSEEVENTF_LEFTUP);
}

// Presses the left button at `from`, moves to `to` and lets go.
inline void Drag(HWND hwnd, POINT from, POINT to) {
    Mouse(hwnd, from, 0);
    Mouse(hwnd, from, MOUSEEVENTF_LEFTDOWN);
    Mouse(hwnd, to, 0);
    Mouse(hwnd, to, MOUSEEVENTF_LEFTUP);
}

inline POINT Centre(const RECT& rc) {
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Answers the next box titled `caption` of this thread with key `vk` as soon
// as it shows (the box runs its own modal loop, which dispatches the timer);
// `every`: each one that shows while the object lives. A box still there at
// the next tick has most likely not yet taken its key (a busy machine): a
// second key would reach whatever has the focus after it, so the key is sent
// again only when the box is still there a second later (the key was lost).
class BoxAnswer {
public:
    BoxAnswer(const wchar_t* caption, BYTE vk, bool every = false) {
        Current() = {caption, vk, every};
        Current().timer = SetTimer(nullptr, 0, 50, &BoxAnswer::Tick);
    }
    ~BoxAnswer() { KillTimer(nullptr, Current().timer); }
    bool Answered() const { return Current().answered; }

private:
    struct State {
        const wchar_t* caption;
        BYTE vk;
        bool every;
        bool answered = false;
        HWND last_box = nullptr;  // the box given the key last
        DWORD last_sent = 0;      // when
        UINT_PTR timer = 0;
    };
    static State& Current() {
        static State state{};
        return state;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        State& s = Current();
        HWND box = FindWindowW(nullptr, s.caption);
        if ((s.answered && !s.every) || !box ||
            (box == s.last_box && GetTickCount() - s.last_sent < 1000) ||
            GetWindowThreadProcessId(box, nullptr) != GetCurrentThreadId())
            return;
        s.answered = true;
        s.last_box = box;
        s.last_sent = GetTickCount();
        if (!s.every) KillTimer(nullptr, s.timer);  // quiet again, so Settle() can end
        SetForegroundWindow(box);
        Tap(s.vk);
    }
};

}  // namespace velmora::test
