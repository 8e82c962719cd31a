#include "ui/boxes/WaitBox.h"

#include <utility>

#include "os/CodePage.h"
#include "ui/boxes/BoxWindow.h"
#include "ui/framework/WindowDpi.h"

namespace ui {
namespace {

// The layout at 96 DPI; the box is laid out at the dialog's DPI.
constexpr int kWidth = 300;
constexpr int kHeight = 110;
constexpr int kTextSide = 10;  // between the text and each side of the box
constexpr int kTextTop = 12;
constexpr int kTextHeight = 20;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonBottom = 36;  // from the button's top to the client area's bottom
constexpr const char* kWaitingUtf8 = "正在等候資料庫回應…";
constexpr const char* kCancellingUtf8 = "正在取消…";
constexpr const char* kCancelUtf8 = "取消";

}  // namespace

class TWaitBox::Box final : public TBoxWindow {
public:
    explicit Box(HWND over) : Box(over, WindowScale(over)) {}

    Box(HWND over, const Scale& s) : TBoxWindow(MessageFont(s)) {
        RegisterClassOnce({.name = kClassName, .background = GetSysColorBrush(COLOR_BTNFACE)});
        const SIZE size{s(kWidth), s(kHeight)};
        const POINT at = BoxOrigin(over, size);
        Create({.class_name = kClassName,
                .text = L"Velmora",
                .style = WS_POPUP | WS_CAPTION,
                .ex_style =
                    WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                .x = at.x,
                .y = at.y,
                .width = size.cx,
                .height = size.cy});
        RECT client{};
        GetClientRect(Hwnd(), &client);
        const int side = s(kTextSide), text_top = s(kTextTop);
        text_ = Child(L"STATIC", os::Utf8ToWide(kWaitingUtf8).c_str(), SS_CENTER,
                      {side, text_top, client.right - side, text_top + s(kTextHeight)});
        const int button_left = (client.right - s(kButtonWidth)) / 2;
        const int button_top = client.bottom - s(kButtonBottom);
        button_ = Child(
            L"BUTTON", os::Utf8ToWide(kCancelUtf8).c_str(), WS_TABSTOP | BS_DEFPUSHBUTTON,
            {button_left, button_top, button_left + s(kButtonWidth), button_top + s(kButtonHeight)},
            IDCANCEL);
        ShowWindow(Hwnd(), SW_SHOWNA);
    }

    // True when Cancel was chosen since the last time asked.
    bool TakePressed() { return std::exchange(pressed_, false); }

    void ShowCancelling() {
        SetWindowTextW(text_, os::Utf8ToWide(kCancellingUtf8).c_str());
        EnableWindow(button_, FALSE);
    }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
        switch (msg) {
            case WM_MOUSEACTIVATE:
                return MA_NOACTIVATE;  // see the header
            case WM_COMMAND:
                if (LOWORD(wparam) != IDCANCEL) break;
                pressed_ = true;
                return 0;
            case WM_CLOSE:
                pressed_ = true;
                return 0;
        }
        return DefaultProc(msg, wparam, lparam);
    }

    // No box of the dialog may show on the watch's thread; a failure here
    // leaves the call to run as it would without the box.
    void OnFailure() noexcept override {}

private:
    HWND text_ = nullptr;  // child windows: the box destroys them
    HWND button_ = nullptr;
    bool pressed_ = false;
};

TWaitBox::TWaitBox() = default;

TWaitBox::~TWaitBox() {
    Close();
}

void TWaitBox::Open() {
    box_.reset();
    box_ = std::make_unique<Box>(over_.load());
}

bool TWaitBox::Pump(int ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (box_ && IsDialogMessageW(box_->Hwnd(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return box_ && box_->TakePressed();
}

void TWaitBox::ShowCancelling() {
    if (box_) box_->ShowCancelling();
}

void TWaitBox::Close() noexcept {
    box_.reset();
}

}  // namespace ui
