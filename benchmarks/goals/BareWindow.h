// What the bare program's window classes share: their registration and the
// object each window was made for.
#pragma once

#include <windows.h>

#include <stdexcept>

namespace bench {

inline void RegisterBareClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    if (!RegisterClassExW(&wc)) throw std::runtime_error("cannot register a bare window class");
}

// The object given to CreateWindowEx, kept with the window from WM_NCCREATE;
// null before.
template <typename Object>
Object* BoundObject(HWND window, UINT message, LPARAM lparam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
    return reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace bench
