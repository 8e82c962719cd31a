/*
 * Asks a question in a modal window and returns the answer. ConfirmBox builds the window, disables
 * the thread's other windows and calls Run, which loops until answer_ holds a value or the window
 * is gone. Clicks and the close button set answer_ through OnMessage; Enter and Escape set it
 * through TakeKey. Neither path destroys the window: it lives on until ConfirmBox has enabled the
 * others again.
 */
#include "ui/boxes/ConfirmBox.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ui/boxes/BoxWindow.h"
#include "ui/framework/Focus.h"
#include "ui/framework/ModalLoop.h"
#include "ui/framework/ModalWindows.h"
#include "ui/framework/WindowDpi.h"

namespace ui {
namespace {

constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kBoxExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// The layout at 96 DPI; the box is laid out at its owner's DPI.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextGap = 16;     // between the text and the buttons
constexpr int kTextWidth = 400;  // where the text wraps

// Measures without drawing: DT_CALCRECT only adjusts the rectangle. Its width shrinks to the
// longest line, and grows past wrap_width when a single word is wider. DT_NOPREFIX matches the
// SS_NOPREFIX of the text control, so an ampersand is measured as it is shown.
SIZE TextSize(HFONT font, std::wstring_view text, int wrap_width) {
    WindowDC screen(nullptr);
    SelectGuard select(screen.Get(), font);
    RECT rect{0, 0, wrap_width, 0};
    DrawTextW(screen.Get(), text.data(), int(text.size()), &rect,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return {rect.right, rect.bottom};
}

class ConfirmWindow : public TBoxWindow {
public:
    // The scale is looked up once, so the font handed to the base and the layout below agree.
    ConfirmWindow(HWND owner, std::wstring_view text)
        : ConfirmWindow(owner, text, WindowScale(owner)) {}

    ConfirmWindow(HWND owner, std::wstring_view text, const Scale& s) : TBoxWindow(MessageFont(s)) {
        RegisterClassOnce(
            {.name = kConfirmBoxClass, .background = GetSysColorBrush(COLOR_BTNFACE)});
        const int margin = s(kMargin), icon_size = s(kIconSize), gap = s(kButtonGap);
        const int button_width = s(kButtonWidth), button_height = s(kButtonHeight);
        SIZE text_size = TextSize(BoxFont(), text, s(kTextWidth));
        // The icon and the text share one row as tall as the taller of them. At 96 DPI a text of
        // 200 by 16 gives body 32, buttons 156, width max(268, 180) = 268 and height 24 + 32 + 16
        // + 23 = 95.
        int body = std::max<int>(icon_size, text_size.cy);
        int buttons = 2 * button_width + gap;
        int width = std::max<int>(3 * margin + icon_size + text_size.cx, 2 * margin + buttons);
        int height = 2 * margin + body + s(kTextGap) + button_height;
        RECT frame{0, 0, width, height};
        // Grows the client size to the outer size that BoxOrigin and Create take. The styles must
        // be the ones given to Create, or the controls would not fit the client area as computed.
        AdjustWindowRectEx(&frame, kBoxStyle, FALSE, kBoxExStyle);
        SIZE outer{frame.right - frame.left, frame.bottom - frame.top};
        POINT at = BoxOrigin(owner, outer);
        Create({.class_name = kConfirmBoxClass,
                .text = L"Confirm",
                .style = kBoxStyle,
                .ex_style = kBoxExStyle,
                .x = at.x,
                .y = at.y,
                .width = outer.cx,
                .height = outer.cy,
                .parent = owner});
        // The question icon at the box's size, picked from the system's
        // images rather than the shared one of the screen's size; the static
        // control takes the size of the icon it is given.
        icon_.reset(static_cast<HICON>(LoadImageW(nullptr, reinterpret_cast<LPCWSTR>(IDI_QUESTION),
                                                  IMAGE_ICON, icon_size, icon_size, 0)));
        // Centres the icon in the row: beside a text 64 high it starts at 12 + (64 - 32) / 2 = 28.
        const int icon_top = margin + (body - icon_size) / 2;
        HWND icon = Child(L"STATIC", L"", SS_ICON,
                          {margin, icon_top, margin + icon_size, icon_top + icon_size});
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(icon_.get()), 0);
        const int text_left = 2 * margin + icon_size, text_top = margin + (body - text_size.cy) / 2;
        // The copy gives the text the terminating null that a string_view does not promise.
        Child(L"STATIC", std::wstring(text).c_str(), SS_LEFT | SS_NOPREFIX,
              {text_left, text_top, text_left + text_size.cx, text_top + text_size.cy});
        // Centres the pair of buttons: in the box of 268 by 95 they start at left 56 and top 60.
        int left = (width - buttons) / 2, top = height - margin - button_height;
        ok_ = Child(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                    {left, top, left + button_width, top + button_height}, IDOK);
        const int cancel_left = left + button_width + gap;
        cancel_ =
            Child(L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP,
                  {cancel_left, top, cancel_left + button_width, top + button_height}, IDCANCEL);
    }

    // The base's destructor calls Destroy too, but by then icon_ would already be released.
    ~ConfirmWindow() override { Destroy(); }  // the controls go before their icon

    bool Run() {
        ShowWindow(Hwnd(), SW_SHOW);
        SetFocus(ok_);
        std::optional<int> quit = RunModalLoop([this] { return answer_.has_value() || !Hwnd(); },
                                               [this](const MSG& msg) { return TakeKey(msg); });
        if (quit) PostQuitMessage(*quit);  // it ends the loop that runs the owner as well
        // A window that went away unanswered counts as Cancel.
        return answer_.value_or(false);
    }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
        switch (msg) {
            case WM_COMMAND:
                if (HIWORD(wparam) == BN_CLICKED) {
                    // Setting the answer is enough: the condition in Run sees it and ends the
                    // loop.
                    if (LOWORD(wparam) == IDOK) answer_ = true;
                    if (LOWORD(wparam) == IDCANCEL) answer_ = false;
                }
                return 0;
            case WM_CLOSE:
                // Not passed on to DefaultProc, whose usual handling of WM_CLOSE destroys the
                // window at once, while the owner is still disabled.
                answer_ = false;
                return 0;
        }
        return DefaultProc(msg, wparam, lparam);
    }

private:
    // Enter, Escape and Tab, as a system box takes them.
    bool TakeKey(const MSG& msg) {
        // Keys for windows outside the box are left alone.
        if (msg.message != WM_KEYDOWN || (msg.hwnd != Hwnd() && !IsChild(Hwnd(), msg.hwnd)))
            return false;
        switch (msg.wParam) {
            case VK_RETURN:
                // OK is the answer wherever the focus is, unless it is on Cancel.
                answer_ = GetFocus() != cancel_;
                return true;
            case VK_ESCAPE:
                answer_ = false;
                return true;
            case VK_TAB:
                if (!HandleTabKey(Hwnd(), msg)) return false;
                // Runs after the Tab key was handled, so GetFocus gives the button the focus has
                // moved to.
                MarkDefault(GetFocus() == cancel_ ? cancel_ : ok_);
                return true;
        }
        return false;
    }

    // The button Enter would press carries the default border.
    void MarkDefault(HWND button) {
        // Both buttons are restyled each time, so the border leaves one as it reaches the other.
        SendMessageW(ok_, BM_SETSTYLE, button == ok_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        SendMessageW(cancel_, BM_SETSTYLE, button == cancel_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                     TRUE);
    }

    Icon icon_;          // the icon control's
    HWND ok_ = nullptr;  // child windows: the box destroys them
    HWND cancel_ = nullptr;
    // Empty while the question is open.
    std::optional<bool> answer_;
};

}  // namespace

bool ConfirmBox(HWND owner, std::wstring_view text) {
    // Declared first and so destroyed last, once the box is gone and the other windows take input
    // again.
    FocusRestorer focus;
    ConfirmWindow box(owner, text);
    // Needs the box's handle, so the box must have been created by now.
    DisabledThreadWindows disabled(box.Hwnd());
    bool answer = box.Run();
    // Enabled before the box goes, so the owner becomes active again.
    disabled.EnableAgain();
    return answer;
}

}  // namespace ui
