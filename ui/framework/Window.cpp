#include "ui/framework/Window.h"

#include "base/Exception.h"
#include "ui/framework/ErrorDisplay.h"

namespace ui {

HINSTANCE ModuleInstance() {
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
    return module;
}

std::wstring WindowText(HWND hwnd) {
    std::wstring text(size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

bool InvalidateShown(HWND hwnd, const RECT* rect, bool erase) {
    return IsWindowVisible(hwnd) && InvalidateRect(hwnd, rect, erase);
}

void Window::RegisterClassOnce(const WindowClassArgs& args) {
    HINSTANCE instance = ModuleInstance();
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, args.name, &existing)) {
        if (existing.lpfnWndProc == &Window::Trampoline) return;
        UnregisterClassW(args.name, instance);
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = args.style;
    wc.lpfnWndProc = &Window::Trampoline;
    wc.hInstance = instance;
    wc.hCursor =
        args.cursor ? args.cursor : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = args.background;
    wc.lpszClassName = args.name;
    if (!RegisterClassExW(&wc)) throw Exception("Cannot register a window class");
}

Window::~Window() {
    HWND hwnd = hwnd_.Get();
    if (!hwnd) return;
    Unbind();
    DestroyWindow(hwnd);
}

void Window::Destroy() {
    if (HWND hwnd = hwnd_.Get()) DestroyWindow(hwnd);  // WM_NCDESTROY unbinds
}

void Window::Create(const WindowArgs& args) {
    HWND hwnd = CreateWindowExW(args.ex_style, args.class_name, args.text.c_str(), args.style,
                                args.x, args.y, args.width, args.height, args.parent,
                                reinterpret_cast<HMENU>(args.id), ModuleInstance(), this);
    if (!hwnd) throw Exception("Cannot create a window");
}

void Window::Subclass(HWND hwnd) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    original_proc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::Trampoline)));
    hwnd_ = WindowHandle(hwnd);
}

LRESULT Window::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefaultProc(msg, wparam, lparam);
}

void Window::OnFailure() noexcept {
    ShowCurrentException(Hwnd());
}

LRESULT Window::DefaultProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (original_proc_) return CallWindowProcW(original_proc_, Hwnd(), msg, wparam, lparam);
    return DefWindowProcW(Hwnd(), msg, wparam, lparam);
}

void Window::Unbind() {
    HWND hwnd = hwnd_.Release();
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (original_proc_) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_proc_));
        original_proc_ = nullptr;
    }
}

LRESULT CALLBACK Window::Trampoline(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Window* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        if (self) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->hwnd_ = WindowHandle(hwnd);
        }
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, msg, wparam, lparam);
    return self->Dispatch(hwnd, msg, wparam, lparam);
}

LRESULT Window::Dispatch(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    try {
        result = OnMessage(msg, wparam, lparam);
    } catch (...) {
        OnFailure();
    }
    // The window is gone after this message; the object may live on.
    if (msg == WM_NCDESTROY && hwnd_.Get() == hwnd) Unbind();
    return result;
}

}  // namespace ui
