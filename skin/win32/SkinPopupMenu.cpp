#include "skin/win32/SkinPopupMenu.h"

#include <cwctype>
#include <optional>

#include "skin/win32/SkinData.h"
#include "ui/framework/ModalLoop.h"
#include "ui/framework/Window.h"

namespace skin {
namespace {

constexpr wchar_t kMenuClass[] = L"VelmoraSkinPopupMenu";
constexpr int kTextIndent = 20;  // room at the left, as menus keep for check marks

// Upper case, because the virtual-key code of a letter key is its capital: "&Open" gives 'O',
// which Key compares with vk.
wchar_t Accelerator(const std::wstring& caption) {
    size_t amp = caption.find(L'&');
    return amp + 1 < caption.size() ? wchar_t(std::towupper(caption[amp + 1])) : 0;
}

}  // namespace

// The menu window: lives for one Popup call.
class TbsSkinPopupMenu::Window : public ui::Window {
public:
    explicit Window(TbsSkinPopupMenu& menu) : menu_(menu) {}

    bool Done() const { return done_; }
    UINT Chosen() const { return chosen_; }

    void Key(UINT vk, LPARAM flags) {
        const auto& items = menu_.Items;
        bool repeated = flags & (LPARAM(1) << 30);  // Alt still held from Alt+Space
        if (vk == VK_ESCAPE || vk == VK_F10 || (vk == VK_MENU && !repeated)) return Finish(0);
        if (vk == VK_RETURN) {
            if (hot_ >= 0) Choose(hot_);
            return;
        }
        if (vk == VK_UP || vk == VK_DOWN) {
            int n = int(items.size());
            for (int step = 1; step <= n; ++step) {
                // Steps from the hot item with wrap-around, skipping disabled ones; n * 2 keeps
                // the sum from going negative. With three items and none hot, Down tries (-1 + 1 +
                // 6) % 3 = 0, the first, and Up (0 - 1 + 6) % 3 = 2, the last. An empty menu never
                // gets here, so n is not 0.
                int i = ((hot_ < 0 ? (vk == VK_DOWN ? -1 : 0) : hot_) +
                         (vk == VK_DOWN ? step : -step) + n * 2) %
                        n;
                if (items[size_t(i)].enabled) return SetHot(i);
            }
            return;
        }
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].enabled && Accelerator(items[i].caption) == wchar_t(vk))
                return Choose(int(i));
    }

    void Finish(UINT command) {
        chosen_ = command;
        done_ = true;
    }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
        switch (msg) {
            case WM_MOUSEACTIVATE:
                // A click would otherwise activate the menu and take the activation from the
                // owner.
                return MA_NOACTIVATE;
            case WM_PAINT:
                Paint();
                return 0;
            case WM_MOUSEMOVE:
                SetHot(ItemAt(lparam));
                return 0;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
                if (!Inside(lparam)) Finish(0);
                return 0;
            case WM_LBUTTONUP:
                if (int i = ItemAt(lparam); i >= 0) Choose(i);
                return 0;
            case WM_CAPTURECHANGED:
                // Losing the capture closes the menu. Popup's own ReleaseCapture also sends this
                // message, after a choice, so chosen_ is passed on rather than 0, which would wipe
                // the result.
                Finish(chosen_);
                return 0;
        }
        return DefaultProc(msg, wparam, lparam);
    }

private:
    bool Inside(LPARAM lparam) const {
        RECT client;
        GetClientRect(Hwnd(), &client);
        // With the capture, points left of or above the window arrive as negative 16-bit values:
        // 0xFFFB must read as -5, not 65531.
        POINT p{short(LOWORD(lparam)), short(HIWORD(lparam))};
        return PtInRect(&client, p) != FALSE;
    }

    int ItemAt(LPARAM lparam) const {
        POINT p{short(LOWORD(lparam)), short(HIWORD(lparam))};
        for (size_t i = 0; i < menu_.Items.size(); ++i) {
            RECT r = menu_.ItemRect(i);
            if (PtInRect(&r, p)) return int(i);
        }
        return -1;
    }

    void SetHot(int i) {
        if (i == hot_) return;
        hot_ = i;
        // No background erase is needed, as Paint covers the whole client area with its canvas.
        InvalidateRect(Hwnd(), nullptr, FALSE);
    }

    void Choose(int i) {
        const SkinMenuItem& item = menu_.Items[size_t(i)];
        // The mouse can make a disabled item hot, and releasing the button there leaves the menu
        // open.
        if (item.enabled) Finish(item.command);
    }

    void Paint() {
        ui::PaintDC paint(Hwnd());
        RECT client;
        GetClientRect(Hwnd(), &client);
        SkinCanvas canvas(paint.Get(), client.right, client.bottom);
        HDC dc = canvas.Dc();
        const TbsSkinData* data = menu_.SkinData;
        const Piece* popup = data ? data->FindPiece("popup") : nullptr;
        const Piece* item = data ? data->FindPiece("menuitem") : nullptr;
        // The base colour goes down first, for a menu without a "popup" piece or where that piece
        // leaves pixels uncovered.
        FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
        if (popup) data->DrawPiece(canvas, client, *popup, "normal", menu_.Scaling);
        HFONT font = item ? data->PieceFont(*item, menu_.Scaling) : nullptr;
        ui::SelectGuard select(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        for (size_t i = 0; i < menu_.Items.size(); ++i) {
            const SkinMenuItem& entry = menu_.Items[i];
            RECT r = menu_.ItemRect(i);
            bool hot = int(i) == hot_ && entry.enabled;
            if (item) {
                data->DrawPiece(canvas, r, *item, hot ? "hot" : "normal", menu_.Scaling);
            } else if (hot) {
                FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            }
            COLORREF text = item ? ToColorRef(item->text)
                                 : GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
            // Disabled text overrides the colour of the item piece as well.
            if (!entry.enabled)
                text = data ? data->Colour("menu.disabled", GetSysColor(COLOR_GRAYTEXT))
                            : GetSysColor(COLOR_GRAYTEXT);
            SetTextColor(dc, text);
            r.left += menu_.Scaling(kTextIndent);
            // Without DT_NOPREFIX the '&' is not drawn but underlines the letter after it.
            DrawTextW(dc, entry.caption.c_str(), int(entry.caption.size()), &r,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        canvas.CopyTo(paint.Get(), 0, 0);
    }

    TbsSkinPopupMenu& menu_;
    int hot_ = -1;
    bool done_ = false;
    UINT chosen_ = 0;
};

HWND TbsSkinPopupMenu::Handle() const {
    return running_ ? running_->Hwnd() : nullptr;
}

void TbsSkinPopupMenu::Cancel() {
    if (running_) running_->Finish(0);
}

int TbsSkinPopupMenu::Metric(const char* name, int fallback) const {
    // The fallback is scaled too, so both are sizes for 96 DPI: 22 becomes 44 at 192 DPI.
    return Scaling(SkinData ? SkinData->Metric(name, fallback) : fallback);
}

RECT TbsSkinPopupMenu::ItemRect(size_t index) const {
    int pad = Metric("popup.padding", 2);
    int height = Metric("menuitem.height", 22);
    SIZE size = MenuSize();
    // With padding 2 and height 22, item 2 spans 46 to 68; in a menu of three, MenuSize gives 70,
    // which leaves the same padding below.
    int top = pad + int(index) * height;
    return {pad, top, size.cx - pad, top + height};
}

SIZE TbsSkinPopupMenu::MenuSize() const {
    int pad = Metric("popup.padding", 2);
    int height = Metric("menuitem.height", 22);
    int width = Metric("menuitem.width", 150);
    return {width + 2 * pad, int(Items.size()) * height + 2 * pad};
}

UINT TbsSkinPopupMenu::Popup(HWND owner, POINT screen) {
    ui::Window::RegisterClassOnce({.name = kMenuClass, .style = CS_SAVEBITS});
    SIZE size = MenuSize();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &monitor);
    // Moves the menu back inside the work area: at x = 1900, a menu 154 wide on a work area ending
    // at 1920 starts at 1766. The outer max wins when the menu is larger than the area, keeping
    // its top left corner visible.
    screen.x = std::max(monitor.rcWork.left, std::min(screen.x, monitor.rcWork.right - size.cx));
    screen.y = std::max(monitor.rcWork.top, std::min(screen.y, monitor.rcWork.bottom - size.cy));

    Window window(*this);
    window.Create({.class_name = kMenuClass,
                   .style = WS_POPUP,
                   .ex_style = WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                   .x = screen.x,
                   .y = screen.y,
                   .width = size.cx,
                   .height = size.cy,
                   .parent = owner});
    // Handle() and Cancel() see the window only while it runs, however the
    // loop is left.
    running_ = &window;
    // Declared after `window` and so destroyed before it: running_ is null again by the time the
    // window goes, even when an exception leaves the loop.
    struct Stopped {
        Window*& running;
        ~Stopped() { running = nullptr; }
    } stopped{running_};
    ShowWindow(window.Hwnd(), SW_SHOWNOACTIVATE);
    UpdateWindow(window.Hwnd());
    SetCapture(window.Hwnd());
    std::optional<int> quit =
        ui::RunModalLoop([&] { return window.Done(); },
                         [&](const MSG& msg) {
                             // Alt and F10 arrive as WM_SYSKEYDOWN, so both messages are needed
                             // for Key to see them.
                             if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
                                 window.Key(UINT(msg.wParam), msg.lParam);
                             // The keyboard focus stays where it was: no key reaches it.
                             return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
                         });
    if (quit) PostQuitMessage(*quit);  // it ends the loop that runs the owner as well
    if (GetCapture() == window.Hwnd()) ReleaseCapture();
    return window.Chosen();  // the window is destroyed with `window`
}

}  // namespace skin
