/*
 * Finds, measures and clicks the windows of the current thread for tests. Both top-level lookups
 * go through Find, which enumerates the thread's windows with Match and returns the first hit or
 * nullptr. Clicks are injected as system input, so the target handles them only once its thread
 * reads messages again.
 */
#include "UiScript.h"

#include "tests/support/win32/MouseInput.h"
#include "tests/support/win32/WindowText.h"

namespace uitest {

void ClickAt(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The pointer is moved on its own first, so the window sees it arrive before the button goes
    // down.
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

// Returning TRUE continues the enumeration; FALSE ends it with the hit stored in the Search.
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
    // The title is always compared here, so an empty one matches only windows without a caption.
    return Find(class_name, &title);
}

bool AnyBoxOpen() {
    return Find(L"#32770", nullptr) != nullptr;
}

std::vector<std::wstring> ChildTexts(HWND parent, const wchar_t* class_name) {
    std::vector<std::wstring> texts;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Class names are compared without regard to case, while Match needs the exact spelling.
        if (lstrcmpiW(ClassName(child).c_str(), class_name) == 0) texts.push_back(Text(child));
    }
    return texts;
}

RECT RectInParent(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    // A RECT is passed as its two corner points, hence the count of 2; nullptr means they start as
    // screen coordinates.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool DrainQuit() {
    MSG msg;
    // The filter admits WM_QUIT alone, so other posted messages stay queued for the next loop.
    bool any = false;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) any = true;
    return any;
}

}  // namespace uitest
