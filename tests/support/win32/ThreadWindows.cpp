/*
 * Finds windows by class and text. Top-level windows come from enumerating the current thread with
 * FindVisible, which passes its result back through a Search; children come from walking the
 * sibling chain, so only direct children are seen.
 */
#include "tests/support/win32/ThreadWindows.h"

#include "tests/support/win32/WindowText.h"

namespace velmora::test {
namespace {

struct Search {
    const wchar_t* class_name;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM param) {
    auto& s = *reinterpret_cast<Search*>(param);
    // A null class_name or title skips that test. The class comparison here is case-sensitive,
    // unlike the one in OfClass.
    if (!IsWindowVisible(window) || (s.class_name && ClassOf(window) != s.class_name) ||
        (s.title && Text(window) != s.title))
        return TRUE;
    s.found = window;
    // FALSE stops the enumeration, so the first match wins.
    return FALSE;
}

// Ignores case, so "Edit" also finds a window whose class reads "EDIT".
bool OfClass(HWND window, const wchar_t* class_name) {
    return _wcsicmp(ClassOf(window).c_str(), class_name) == 0;
}

}  // namespace

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    // A longer name is cut to 127 characters; on failure the zeroed buffer gives an empty string.
    GetClassNameW(window, name, 128);
    return name;
}

HWND ThreadWindow(const wchar_t* class_name, const wchar_t* title) {
    Search search{class_name, title, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::wstring> ChildTexts(HWND parent, const wchar_t* class_name) {
    std::vector<std::wstring> texts;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (OfClass(child, class_name)) texts.push_back(Text(child));
    return texts;
}

HWND ChildWithText(HWND parent, const wchar_t* class_name, const std::wstring& text) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (OfClass(child, class_name) && Text(child) == text) return child;
    return nullptr;
}

}  // namespace velmora::test
