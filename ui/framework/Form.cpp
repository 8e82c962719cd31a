#include "ui/framework/Form.h"

#include "base/Exception.h"
#include "os/CodePage.h"
#include "ui/framework/ErrorDisplay.h"
#include "ui/framework/Focus.h"
#include "ui/framework/ModalLoop.h"
#include "ui/framework/ModalWindows.h"
#include "ui/framework/WindowDpi.h"

namespace ui {
namespace {

constexpr wchar_t kFormClass[] = L"VelmoraForm";
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// Where a window of `size` stands centred on the desktop.
POINT DesktopCentre(SIZE size) {
    return {(GetSystemMetrics(SM_CXVIRTUALSCREEN) - size.cx) / 2,
            (GetSystemMetrics(SM_CYVIRTUALSCREEN) - size.cy) / 2};
}

}  // namespace

void TForm::CreateForm(const FormArgs& args) {
    RegisterClassOnce({.name = kFormClass, .background = GetSysColorBrush(COLOR_BTNFACE)});
    position_ = args.position;
    // Made at the DPI the system gives a new window, with its final size
    // and frame; its children are made after it and take its scale.
    if (const Scale scale = WindowScale(nullptr); scale != Scaling()) ChangeScale(scale);
    SetFont({L"MS Sans Serif", -11});
    const Framing framing = FrameAround(args.client_width, args.client_height, Scaling());
    // Made where it shows: a move before the show costs a round of messages.
    const POINT origin =
        position_ == poDesktopCenter ? DesktopCentre(framing.window) : POINT{args.left, args.top};
    const Bounds bounds{origin.x, origin.y, int(framing.window.cx), int(framing.window.cy)};
    Create({.class_name = kFormClass,
            .text = os::Utf8ToWide(args.caption),
            .style = framing.style,
            .ex_style = kFormExStyle,
            .x = bounds.left,
            .y = bounds.top,
            .width = bounds.width,
            .height = bounds.height});
    SetTopLevelBounds(bounds);
    // The system gives every overlapped window a caption as it makes it; a
    // frame without one keeps its size without it (the hook computes it).
    const LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
    if (const DWORD dropped = kFormStyle & ~framing.style; style & dropped)
        SetWindowLongPtrW(Hwnd(), GWL_STYLE, style & ~LONG_PTR(dropped));
    // A window that has another DPI after all (a per-monitor-aware host's,
    // on another monitor) is laid out as on a move to a screen of that DPI.
    if (const Scale scale = WindowScale(Hwnd()); scale != Scaling()) {
        const SIZE size = FrameAround(args.client_width, args.client_height, scale).window;
        RECT rect{bounds.left, bounds.top, bounds.left + size.cx, bounds.top + size.cy};
        SendMessageW(Hwnd(), WM_DPICHANGED, MAKEWPARAM(scale.Dpi(), scale.Dpi()),
                     reinterpret_cast<LPARAM>(&rect));
    }
}

TForm::Framing TForm::FrameAround(int client_width, int client_height, const Scale& scale) const {
    DWORD style = kFormStyle;
    RECT r{0, 0, scale(client_width), scale(client_height)};
    if (RECT m{}; hook_ && hook_->Frame(scale, style, m))
        r = {r.left - m.left, r.top - m.top, r.right + m.right, r.bottom + m.bottom};
    else
        AdjustWindowRectEx(&r, style, FALSE, kFormExStyle);
    return {style, {r.right - r.left, r.bottom - r.top}};
}

void TForm::DoCreate() {
    Guarded(OnCreate);
}

void TForm::SetCaption(std::string_view utf8) {
    SetWindowTextW(Hwnd(), os::Utf8ToWide(utf8).c_str());
}

void TForm::SetClientSize(int width, int height) {
    RECT window{}, client{};
    GetWindowRect(Hwnd(), &window);
    GetClientRect(Hwnd(), &client);
    int frame_width = (window.right - window.left) - client.right;
    int frame_height = (window.bottom - window.top) - client.bottom;
    SetWindowPos(Hwnd(), nullptr, 0, 0, width + frame_width, height + frame_height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Close() {
    if (modal_) {
        modal_result_ = mrCancel;
        return;
    }
    if (RunCloseStep()) ShowWindow(Hwnd(), SW_HIDE);
}

int TForm::ShowModal() {
    if (modal_ || IsWindowVisible(Hwnd())) throw Exception("Cannot make a visible window modal");
    quit_.reset();
    modal_result_ = mrNone;
    HWND previous = GetActiveWindow();
    DisabledThreadWindows disabled(Hwnd());
    modal_ = true;
    PlaceForShow();
    ShowWindow(Hwnd(), SW_SHOW);
    Guarded(OnShow);
    RunUntilClosed();
    modal_ = false;
    bool was_active = Hwnd() && GetActiveWindow() == Hwnd();
    if (Hwnd()) ShowWindow(Hwnd(), SW_HIDE);
    disabled.EnableAgain();
    if (was_active && previous && IsWindow(previous)) SetActiveWindow(previous);
    return modal_result_;
}

void TForm::FocusControl(HWND control) {
    focus_ = control;
    if (GetActiveWindow() == Hwnd() && CanFocus(control)) ::SetFocus(control);
}

void TForm::PlaceForShow() {
    if (position_ != poDesktopCenter) return;
    RECT window{};
    GetWindowRect(Hwnd(), &window);
    const POINT at = DesktopCentre({window.right - window.left, window.bottom - window.top});
    if (at.x != window.left || at.y != window.top)
        SetWindowPos(Hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::RunUntilClosed() {
    bool closed = false;
    // Asked before the first wait too: OnShow may already have closed the form.
    auto done = [&] {
        if (!Hwnd()) return true;
        closed = modal_result_ != mrNone && RunCloseStep();
        return closed;
    };
    auto pretranslate = [this](const MSG& msg) {
        try {
            return PreTranslateMessage(msg);
        } catch (...) {
            ShowCurrentException(Hwnd());
            return true;
        }
    };
    quit_ = RunModalLoop(done, pretranslate);
    // A quit request, a failed queue or a window destroyed under the run.
    if (!closed) modal_result_ = mrCancel;
}

bool TForm::RunCloseStep() {
    TCloseAction action = caHide;
    try {
        if (OnClose) OnClose(action);
    } catch (...) {
        ShowCurrentException(Hwnd());
        return true;
    }
    if (action != caNone) return true;
    modal_result_ = mrNone;
    return false;
}

void TForm::Guarded(const std::function<void()>& event) {
    if (!event) return;
    try {
        event();
    } catch (...) {
        ShowCurrentException(Hwnd());
    }
}

bool TForm::PreTranslateMessage(const MSG& msg) {
    return HandleTabKey(Hwnd(), msg);
}

LRESULT TForm::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (hook_ && hook_->OnFormMessage(msg, wparam, lparam, result)) return result;
    return FormProc(msg, wparam, lparam);
}

LRESULT TForm::FormProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_CLOSE:
            Close();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wparam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(Hwnd(), focus)) focus_ = focus;
            } else if (!HIWORD(wparam) && IsChild(Hwnd(), focus_) && CanFocus(focus_)) {
                ::SetFocus(focus_);
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            // A per-monitor-aware host's window went to a screen of another
            // DPI; the system suggests the rectangle that keeps its look.
            const RECT& r = *reinterpret_cast<const RECT*>(lparam);
            ChangeScale(Scale(LOWORD(wparam)));
            SetWindowPos(Hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            return 0;
        }
        case WM_SETFOCUS:
            if (IsChild(Hwnd(), focus_) && CanFocus(focus_)) {
                ::SetFocus(focus_);
                return 0;
            }
            break;
    }
    return TWinControl::OnMessage(msg, wparam, lparam);
}

}  // namespace ui
