// The window base: one window procedure for every window of ours. It binds
// the C++ object at WM_NCCREATE from the creation parameter and forwards
// every message to the object's OnMessage. Nothing unwinds through it: a
// failure thrown by a handler is caught there and goes to the error display
// (OnFailure).
#pragma once

#include <windows.h>

#include <string>

#include "base/UniqueHandle.h"

namespace ui {

// The point a mouse message carries in its lparam, signed as the system
// gives it (left of or above the window it is negative).
inline POINT PointOf(LPARAM lparam) {
    return {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
}

struct DestroyOwnedWindow {
    void operator()(HWND hwnd) const noexcept {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
};

// Owns a window and destroys it (unless it is gone already).
using WindowHandle = base::UniqueHandle<HWND, DestroyOwnedWindow>;

// What CreateWindowExW needs, with defaults; read like a form definition:
//   Create({.class_name = L"VelmoraPanel", .style = WS_CHILD | WS_VISIBLE,
//           .x = 0, .y = 0, .width = 688, .height = 41, .parent = form});
struct WindowArgs {
    const wchar_t* class_name = nullptr;
    std::wstring text{};
    DWORD style = 0;
    DWORD ex_style = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    HWND parent = nullptr;
    UINT_PTR id = 0;  // child windows: the control id; top-level: none
};

// What RegisterClassExW needs for one of our window classes. The window
// procedure is always the base's trampoline.
struct WindowClassArgs {
    const wchar_t* name = nullptr;
    UINT style = CS_DBLCLKS;
    HCURSOR cursor = nullptr;     // nullptr: the arrow
    HBRUSH background = nullptr;  // nullptr: the window paints everything itself
};

// The module (EXE or DLL) that holds this code: owner of our window classes.
HINSTANCE ModuleInstance();

// A window's text (its caption).
std::wstring WindowText(HWND hwnd);

// Invalidates `rect` of `hwnd` (nullptr: all of it) when the window shows;
// true when it did. A hidden one needs nothing: showing a window paints it
// whole, and each invalidation of it costs a call to the window system all
// the same.
bool InvalidateShown(HWND hwnd, const RECT* rect = nullptr, bool erase = false);

class Window {
public:
    Window() = default;
    // Destroys the window without calling OnMessage: a derived part of the
    // object is already gone at this point.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window of our registered class `args.class_name` bound to
    // this object. Throws Exception when the system refuses.
    void Create(const WindowArgs& args);

    // Binds an existing window of another class (a standard control) to this
    // object by replacing its window procedure; DefaultProc then calls the
    // control's own procedure. The object destroys the window like its own.
    void Subclass(HWND hwnd);

    HWND Hwnd() const { return hwnd_.Get(); }

    // Destroys the window now (its children with it); OnMessage sees its
    // last messages. The object stays and may create a window again.
    void Destroy();

    // Registers one of our window classes once per module. A class left
    // registered under the same name by an earlier load of this module at
    // another address (a DLL's classes outlive its unloading) is replaced.
    static void RegisterClassOnce(const WindowClassArgs& args);

protected:
    // Every message of the window after WM_NCCREATE, WM_NCCREATE included.
    // The default passes it to DefaultProc.
    virtual LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam);

    // DefWindowProcW, or the subclassed control's own procedure.
    LRESULT DefaultProc(UINT msg, WPARAM wparam, LPARAM lparam);

    // A failure OnMessage threw, called inside the catch: the default shows
    // it in the error display. A window on a thread where no box of the
    // dialog may show (the wait box's) overrides it.
    virtual void OnFailure() noexcept;

private:
    static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    void Unbind();

    WindowHandle hwnd_;
    WNDPROC original_proc_ = nullptr;  // set for subclassed standard controls
};

}  // namespace ui
