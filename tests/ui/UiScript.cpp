#include "UiScript.h"

#include <gtest/gtest.h>

#include "tests/support/win32/MouseInput.h"
#include "tests/support/win32/WindowText.h"

namespace uitest {
namespace {

constexpr wchar_t kScriptClass[] = L"VelmoraTestScript";
constexpr UINT kTickMs = 20;
constexpr int kWatchdogQuit = 99;

}  // namespace

Script::Script(std::vector<Step> steps, int bound_ms)
    : steps_(std::move(steps)),
      ticks_left_(bound_ms / int(kTickMs)),
      killer_(std::chrono::milliseconds(bound_ms + 20000)) {
    RegisterClassOnce({.name = kScriptClass});
    Create({.class_name = kScriptClass,
            .x = 0,
            .y = 0,
            .width = 0,
            .height = 0,
            .parent = HWND_MESSAGE});
    SetTimer(Hwnd(), 1, kTickMs, nullptr);
}

LRESULT Script::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_TIMER) {
        Tick();
        return 0;
    }
    return DefaultProc(msg, wparam, lparam);
}

void Script::Tick() {
    if (Finished() || timed_out_) return;
    // A step may run a nested loop (a box) that ticks again meanwhile.
    KillTimer(Hwnd(), 1);
    if (steps_[next_]()) ++next_;
    if (Finished()) return;
    if (--ticks_left_ <= 0) {
        timed_out_ = true;
        ADD_FAILURE() << "watchdog: step " << next_ << " of " << steps_.size()
                      << " never completed";
        PostQuitMessage(kWatchdogQuit);
        return;
    }
    SetTimer(Hwnd(), 1, kTickMs, nullptr);
}

void ClickAt(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    velmora::test::SendMouse(centre);
    velmora::test::SendMouse(centre, MOUSEEVENTF_LEFTDOWN);
    velmora::test::SendMouse(centre, MOUSEEVENTF_LEFTUP);
}

std::wstring Text(HWND hwnd) {
    return velmora::test::WindowText(hwnd);
}

namespace {

std::wstring ClassName(HWND hwnd) {
    wchar_t name[64]{};
    GetClassNameW(hwnd, name, 64);
    return name;
}

struct Search {
    const wchar_t* class_name;
    const std::wstring* title;  // nullptr: any
    HWND found = nullptr;
};

BOOL CALLBACK Match(HWND hwnd, LPARAM param) {
    auto& s = *reinterpret_cast<Search*>(param);
    if (IsWindowVisible(hwnd) && (!s.class_name || ClassName(hwnd) == s.class_name) &&
        (!s.title || Text(hwnd) == *s.title)) {
        s.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND Find(const wchar_t* class_name, const std::wstring* title) {
    Search search{class_name, title};
    EnumThreadWindows(GetCurrentThreadId(), Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

HWND FindThreadWindow(const wchar_t* class_name, const std::wstring& title) {
    return Find(class_name, &title);
}

bool AnyBoxOpen() {
    return Find(L"#32770", nullptr) != nullptr;
}

std::vector<std::wstring> ChildTexts(HWND parent, const wchar_t* class_name) {
    std::vector<std::wstring> texts;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (lstrcmpiW(ClassName(child).c_str(), class_name) == 0) texts.push_back(Text(child));
    }
    return texts;
}

RECT RectInParent(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool DrainQuit() {
    MSG msg;
    bool any = false;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) any = true;
    return any;
}

}  // namespace uitest
