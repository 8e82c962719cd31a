/*
 * A push button that draws itself, from the skin when that has a picture under the button's skin
 * name, else with the system's frame. Input messages change a few flags and ask for a redraw;
 * State turns the flags into bits when painting. Key and mouse presses both end in Click, on
 * release. The accessible object sees each message first and may answer it in the button's place.
 * The skin is kept as a plain pointer, so it must stay alive while it is set here.
 */
#include "ui/controls/SkinButton.h"

#include "os/CodePage.h"
#include "ui/controls/SkinButtonAccessible.h"

namespace ui {
namespace {

constexpr wchar_t kButtonClass[] = L"VelmoraSkinButton";

}  // namespace

TbsSkinButton::TbsSkinButton() : accessible_(std::make_unique<Accessible>(*this)) {}
TbsSkinButton::~TbsSkinButton() = default;

void TbsSkinButton::Create(TWinControl& parent, const ControlArgs& args) {
    RegisterClassOnce({.name = kButtonClass});
    SetFont({L"Arial", 14});
    CreateChild(parent, args, kButtonClass, WS_TABSTOP);
}

void TbsSkinButton::SetCaption(std::string_view utf8) {
    // This sends WM_SETTEXT, so OnSetText does the redraw and tells the accessible object.
    SetWindowTextW(Hwnd(), os::Utf8ToWide(utf8).c_str());
}

void TbsSkinButton::SetSkinData(SkinPainter* skin) {
    skin_ = skin;
    // A skin may be set before Create; the first paint then picks it up.
    if (Hwnd()) Redraw();
}

void TbsSkinButton::SetSkinDataName(std::string name) {
    skin_name_ = std::move(name);
    // Sets the same skin again for the sake of its redraw.
    SetSkinData(skin_);
}

void TbsSkinButton::Click() {
    if (OnClick) OnClick();
}

unsigned TbsSkinButton::State() const {
    unsigned state = kButtonNormal;
    if (hot_) state |= kButtonHot;
    // A held mouse button counts only while the pointer is over the button: dragging off raises
    // it, dragging back lowers it. A held key counts wherever the pointer is.
    if (key_down_ || (mouse_down_ && mouse_inside_)) state |= kButtonPressed;
    if (!Enabled()) state |= kButtonDisabled;
    if (Focused()) state |= kButtonFocused;
    return state;
}

bool TbsSkinButton::MouseInside(LPARAM lparam) const {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    // While the mouse is captured the point may lie outside the client area. The right and bottom
    // edges are outside: at a width of 100, x = 99 is in and 100 is out.
    return PtInRect(&client, PointOf(lparam)) != FALSE;
}

void TbsSkinButton::Paint(HDC dc, const RECT& rect) {
    unsigned state = State();
    std::wstring caption = WindowText(Hwnd());
    if (Skinned()) {
        SelectGuard select(dc, CaptionFont());
        skin_->PaintButton(dc, rect, state, caption, skin_name_, Scaling());
        return;
    }
    PaintPlain(dc, rect, state, caption);
}

void TbsSkinButton::PaintPlain(HDC dc, const RECT& rect, unsigned state,
                               const std::wstring& caption) {
    RECT face = rect;
    UINT look = DFCS_BUTTONPUSH | ((state & kButtonPressed) ? DFCS_PUSHED : 0);
    DrawFrameControl(dc, &face, DFC_BUTTON, look);
    SelectGuard select(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((state & kButtonDisabled) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const Scale& scale = Scaling();
    RECT text = rect;
    // The caption moves right and down with the pressed face.
    if (state & kButtonPressed) OffsetRect(&text, scale.Stroke(1), scale.Stroke(1));
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (state & kButtonFocused) {
        RECT mark = rect;
        InflateRect(&mark, -scale(4), -scale(4));
        DrawFocusRect(dc, &mark);
    }
}

bool TbsSkinButton::Skinned() const {
    // A skin without a picture of this name leaves the button to PaintPlain.
    return skin_ && skin_->HasPicture(skin_name_);
}

HFONT TbsSkinButton::CaptionFont() const {
    HFONT skin_font = Skinned() ? skin_->ButtonFont(Scaling()) : nullptr;
    return skin_font ? skin_font : Font();
}

LRESULT TbsSkinButton::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (LRESULT result; accessible_->Handle(msg, wparam, lparam, result)) return result;
    switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case WM_KEYDOWN:
            return OnKeyDown(wparam);
        case WM_KEYUP:
            return OnKeyUp(wparam);
        case WM_CHAR:
            return 0;  // no beep for the Enter and Space characters
        case WM_LBUTTONDOWN:
        // The second press of a quick pair may arrive as a double click; taken as a press, it
        // makes a click of its own.
        case WM_LBUTTONDBLCLK:
            return OnLeftButtonDown();
        case WM_MOUSEMOVE:
            return OnMouseMove(lparam);
        case WM_MOUSELEAVE:
            return OnMouseLeave();
        case WM_LBUTTONUP:
            return OnLeftButtonUp(lparam);
        case WM_CAPTURECHANGED:
            return OnCaptureChanged();
        case WM_KILLFOCUS:
            OnKillFocus();
            break;
        case WM_SETFOCUS:
        case WM_ENABLE:
            Redraw();
            break;
        case WM_SETTEXT:
            return OnSetText(wparam, lparam);
        case WM_GETFONT:
            // Reports the font the caption is really drawn in, which may be the skin's.
            return reinterpret_cast<LRESULT>(CaptionFont());
        case WM_ERASEBKGND:
            // Claims the erasing as done, since OnPaint covers the area from a buffer; erasing
            // first would flicker.
            return 1;
        case WM_PAINT:
            return OnPaint();
    }
    return TWinControl::OnMessage(msg, wparam, lparam);
}

LRESULT TbsSkinButton::OnKeyDown(WPARAM key) {
    // A held key repeats WM_KEYDOWN; only the first one counts, and none during a mouse press.
    if ((key == VK_RETURN || key == VK_SPACE) && !key_down_ && !mouse_down_) {
        key_down_ = key;
        Redraw();
    }
    return 0;
}

// The press happens on the release of the key that went down on the button.
LRESULT TbsSkinButton::OnKeyUp(WPARAM key) {
    // A release counts only for the key held here. With Space down, pressing and releasing Enter
    // does nothing, and releasing Space then clicks once.
    if (key == key_down_ && key_down_) {
        key_down_ = 0;
        Redraw();
        Click();
    }
    return 0;
}

LRESULT TbsSkinButton::OnLeftButtonDown() {
    // The focus moves first, so the control that had it sees its leaving
    // before the click runs.
    if (GetFocus() != Hwnd()) ::SetFocus(Hwnd());
    // With the capture, the release arrives even when the pointer has left the button.
    SetCapture(Hwnd());
    mouse_down_ = true;
    mouse_inside_ = true;
    Redraw();
    return 0;
}

LRESULT TbsSkinButton::OnMouseMove(LPARAM lparam) {
    if (!hot_) {
        // Windows drops the tracking once it has sent WM_MOUSELEAVE, so each new entry asks again;
        // hot_ tells an entry from a further move.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Hwnd(), 0};
        TrackMouseEvent(&track);
        hot_ = true;
        Redraw();
    }
    bool inside = MouseInside(lparam);
    if (mouse_down_ && inside != mouse_inside_) {
        mouse_inside_ = inside;
        Redraw();
    }
    return 0;
}

LRESULT TbsSkinButton::OnMouseLeave() {
    hot_ = false;
    Redraw();
    return 0;
}

LRESULT TbsSkinButton::OnLeftButtonUp(LPARAM lparam) {
    // Decided before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, and
    // OnCaptureChanged clears mouse_down_.
    bool click = mouse_down_ && MouseInside(lparam);
    if (GetCapture() == Hwnd()) ReleaseCapture();
    mouse_down_ = false;
    Redraw();
    // Comes last, so the handler meets a button that is already up.
    if (click) Click();
    return 0;
}

LRESULT TbsSkinButton::OnCaptureChanged() {
    // When another window takes the capture the press is dropped, and a later release does not
    // click.
    mouse_down_ = false;
    Redraw();
    return 0;
}

void TbsSkinButton::OnKillFocus() {
    // The key's release will go to another window, so the press is given up without a click.
    key_down_ = 0;
    Redraw();
}

LRESULT TbsSkinButton::OnSetText(WPARAM wparam, LPARAM lparam) {
    // The base stores the text first, as the redraw and the notice below are about the new
    // caption.
    const LRESULT result = TWinControl::OnMessage(WM_SETTEXT, wparam, lparam);
    Redraw();
    accessible_->CaptionChanged();
    return result;
}

LRESULT TbsSkinButton::OnPaint() {
    PaintBuffered(Hwnd(), [this](HDC dc, const RECT& client, const RECT&) { Paint(dc, client); });
    return 0;
}

}  // namespace ui
