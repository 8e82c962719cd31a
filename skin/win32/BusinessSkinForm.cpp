#include "skin/win32/BusinessSkinForm.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "skin/win32/CaptionButtonsAccessible.h"
#include "skin/win32/SkinCanvas.h"
#include "skin/win32/SkinData.h"
#include "ui/framework/Focus.h"
#include "ui/framework/WindowDpi.h"

namespace skin {
namespace {

constexpr TCaptionButton kButtons[] = {TCaptionButton::SystemMenu, TCaptionButton::RollUp,
                                       TCaptionButton::Minimize, TCaptionButton::Maximize,
                                       TCaptionButton::Close};
constexpr int kHitCodes[] = {HTSYSMENU, HTHELP /* the roll-up button */, HTMINBUTTON, HTMAXBUTTON,
                             HTCLOSE};
static_assert(std::size(kHitCodes) == std::size(kButtons));
constexpr int kButtonCount = int(std::size(kButtons));
constexpr int kCornerGrip = 8;
// The standard caption, which the skin's frame replaces.
constexpr DWORD kStandardCaption = WS_CAPTION | WS_SYSMENU;

int ButtonOfHitCode(WPARAM code) {
    for (int i = 0; i < kButtonCount; ++i)
        if (kHitCodes[i] == int(code)) return i;
    return -1;
}

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

}  // namespace

// Besides saying whether the skin is in charge, this guards the unchecked FindPiece("form")
// dereferences in Frame and Paint, so call those only while it is true.
bool TbsBusinessSkinForm::Active() const {
    return hwnd_ && SkinData && SkinData->FindPiece("form");
}

Margins TbsBusinessSkinForm::Frame() const {
    return Scaled(SkinData->FindPiece("form")->margins, scale_);
}

int TbsBusinessSkinForm::Metric(std::string_view name, int fallback) const {
    return scale_(SkinData->Metric(name, fallback));
}

void TbsBusinessSkinForm::Attach(HWND form) {
    hwnd_ = form;
    if (!Active()) {
        hwnd_ = nullptr;
        return;
    }
    scale_ = form_ ? form_->Scaling() : ui::WindowScale(form);
    RECT client;
    GetClientRect(form, &client);
    LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
    SetWindowLongPtrW(form, GWL_STYLE, style & ~LONG_PTR(kStandardCaption));
    Margins m = Frame();
    SetWindowPos(form, nullptr, 0, 0, Width(client) + m.left + m.right,
                 Height(client) + m.top + m.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TbsBusinessSkinForm::Attach(ui::TForm& form) {
    // The hook goes first: taking over the frame already asks it for the
    // frame's size.
    form_ = &form;
    form.SetMessageHook(this);
    if (form.Hwnd())
        Attach(form.Hwnd());
    else if (SkinData && SkinData->FindPiece("form"))
        return;  // the window takes the skin's frame as it is made
    if (!Active()) {
        form.SetMessageHook(nullptr);
        form_ = nullptr;
    }
}

bool TbsBusinessSkinForm::OnFormMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // A form made after Attach: its window is known from its first message.
    if (!hwnd_ && msg == WM_NCCREATE) {
        hwnd_ = form_->Hwnd();
        scale_ = form_->Scaling();
    }
    return HandleMessage(hwnd_, msg, wparam, lparam, result);
}

bool TbsBusinessSkinForm::Frame(const ui::Scale& scale, DWORD& style, RECT& margins) const {
    const Piece* form = SkinData ? SkinData->FindPiece("form") : nullptr;
    if (!form) return false;
    style &= ~kStandardCaption;
    const Margins m = Scaled(form->margins, scale);
    margins = {m.left, m.top, m.right, m.bottom};
    return true;
}

TbsBusinessSkinForm::TbsBusinessSkinForm() : accessible_(std::make_unique<Accessible>(*this)) {}

TbsBusinessSkinForm::~TbsBusinessSkinForm() {
    // Without this the form would go on calling a destroyed hook. A window attached by its handle
    // has form_ null and nothing to undo.
    if (form_) form_->SetMessageHook(nullptr);
}

RECT TbsBusinessSkinForm::WindowBox() const {
    RECT r;
    GetWindowRect(hwnd_, &r);
    return {0, 0, Width(r), Height(r)};
}

bool TbsBusinessSkinForm::ButtonShown(TCaptionButton button) const {
    switch (button) {
        case TCaptionButton::Close:
            return true;
        case TCaptionButton::Maximize:
            return BorderIcons & biMaximize;
        case TCaptionButton::Minimize:
            return BorderIcons & biMinimize;
        case TCaptionButton::RollUp:
            return BorderIcons & biRollUp;
        case TCaptionButton::SystemMenu:
            return BorderIcons & biSystemMenu;
    }
    return false;
}

RECT TbsBusinessSkinForm::CaptionButtonRect(TCaptionButton button) const {
    if (!Active() || !ButtonShown(button)) return {};
    int width = Metric("captionbutton.width", 21);
    int height = Metric("captionbutton.height", 18);
    int top = Metric("captionbutton.top", 6);
    int gap = Metric("captionbutton.gap", 2);
    // With the default metrics, no scaling and a window 300 wide, right starts at 294 and Close
    // spans 273 to 294. The next shown button then ends at 294 - 23 = 271 and spans 250 to 271.
    // Hidden buttons are skipped before right moves, so they leave no hole.
    int right = WindowBox().right - Metric("captionbutton.right", 6);
    // Laid out from the right: close first.
    for (int i = kButtonCount - 1; i >= 0; --i) {
        if (!ButtonShown(kButtons[i])) continue;
        if (kButtons[i] == button) return {right - width, top, right, top + height};
        right -= width + gap;
    }
    return {};
}

int TbsBusinessSkinForm::ButtonAt(POINT p) const {
    for (int i = 0; i < kButtonCount; ++i) {
        // A hidden button yields an empty rectangle, which PtInRect never matches.
        RECT r = CaptionButtonRect(kButtons[i]);
        if (PtInRect(&r, p)) return i;
    }
    return -1;
}

int TbsBusinessSkinForm::HitTest(POINT p) const {
    // Buttons are tested first, since they lie within the top margin and would otherwise be taken
    // for caption or sizing band.
    if (int button = ButtonAt(p); button >= 0) return kHitCodes[button];
    RECT box = WindowBox();
    Margins m = Frame();
    RECT client{m.left, m.top, box.right - m.right, box.bottom - m.bottom};
    if (PtInRect(&client, p)) return HTCLIENT;
    // A maximised or minimised window gets no sizing bands, so its whole frame outside the buttons
    // acts as caption.
    if (IsZoomed(hwnd_) || IsIconic(hwnd_)) return HTCAPTION;
    // The sizing bands: the frame's edges, at least a pixel wide; the top
    // band is as thick as the bottom edge, the rest of the top margin is
    // the caption.
    bool left = p.x < std::max(m.left, 1), right = p.x >= box.right - std::max(m.right, 1);
    bool top = p.y < std::max(m.bottom, 1), bottom = p.y >= box.bottom - std::max(m.bottom, 1);
    const int grip = scale_(kCornerGrip);
    bool near_left = p.x < grip, near_right = p.x >= box.right - grip;
    if (rolled_up_) return left ? HTLEFT : right ? HTRIGHT : HTCAPTION;  // no height to size
    // Corners come before plain edges because they overlap them. With margins of 4, 24, 4, 4 and a
    // grip of 8, the point (5, 2) is top left, (100, 2) is top, (2, 100) is left and (100, 10)
    // falls through to the caption.
    if (top && near_left) return HTTOPLEFT;
    if (top && near_right) return HTTOPRIGHT;
    if (bottom && (left || near_left)) return HTBOTTOMLEFT;
    if (bottom && (right || near_right)) return HTBOTTOMRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    return HTCAPTION;
}

// Mouse messages under capture carry client coordinates, while the buttons lie outside the client
// area and are measured from the window's corner. Both points are compared in screen coordinates
// to get the offset.
POINT TbsBusinessSkinForm::ToWindow(POINT client) const {
    RECT window;
    GetWindowRect(hwnd_, &window);
    ClientToScreen(hwnd_, &client);
    return {client.x - window.left, client.y - window.top};
}

// Rolled up, the client area and its controls cannot be seen: the focus
// leaves them for the frame itself, so that no key reaches a hidden control,
// and comes back to the same control when the dialog rolls down.
void TbsBusinessSkinForm::RollUp() {
    if (!Active() || rolled_up_ || IsZoomed(hwnd_) || IsIconic(hwnd_)) return;
    RECT window;
    GetWindowRect(hwnd_, &window);
    normal_height_ = Height(window);
    const HWND focus = GetFocus();
    rolled_up_focus_ = IsChild(hwnd_, focus) ? focus : nullptr;
    rolled_up_ = true;
    Margins m = Frame();
    SetWindowPos(hwnd_, nullptr, 0, 0, Width(window), m.top + m.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (rolled_up_focus_) SetFocus(hwnd_);
    Redraw();
    accessible_->NamesMaybeChanged(TCaptionButton::RollUp);
}

void TbsBusinessSkinForm::RollDown() {
    if (!Active() || !rolled_up_) return;
    rolled_up_ = false;
    RECT window;
    GetWindowRect(hwnd_, &window);
    SetWindowPos(hwnd_, nullptr, 0, 0, Width(window), normal_height_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND focus = std::exchange(rolled_up_focus_, nullptr);
    if (GetFocus() == hwnd_ && IsChild(hwnd_, focus) && ui::CanFocus(focus)) SetFocus(focus);
    Redraw();
    accessible_->NamesMaybeChanged(TCaptionButton::RollUp);
}

// While rolled up the frame keeps the focus: the form would hand it on to
// its last focused control when activated or focused, and Tab would move
// it to the next tab stop; the frame takes every key instead, and leaves
// them unused.
bool TbsBusinessSkinForm::OnRolledUpFocus(UINT msg, WPARAM wparam, LRESULT& result) const {
    if (!rolled_up_) return false;
    switch (msg) {
        case WM_ACTIVATE:
            if (LOWORD(wparam) == WA_INACTIVE || HIWORD(wparam)) return false;
            SetFocus(hwnd_);
            return true;
        case WM_SETFOCUS:
            return true;
        case WM_GETDLGCODE:
            result = DLGC_WANTALLKEYS;
            return true;
    }
    return false;
}

std::vector<SkinMenuItem> TbsBusinessSkinForm::SystemMenuItems() const {
    bool zoomed = IsZoomed(hwnd_), iconic = IsIconic(hwnd_);
    // Restore is offered in any of the three other states and roll-up only in the normal one. A
    // rolled-up form, for example, has Restore enabled and RollUp disabled, and Maximize still
    // follows biMaximize.
    bool normal = !zoomed && !iconic && !rolled_up_;
    return {
        {L"&Restore", SC_RESTORE, !normal},
        {L"Mi&nimize", SC_MINIMIZE, (BorderIcons & biMinimize) && !iconic},
        {L"Ma&ximize", SC_MAXIMIZE, (BorderIcons & biMaximize) && !zoomed},
        {L"Ro&llUp", kRollUpCommand, normal},
        {L"&Close", SC_CLOSE, true},
    };
}

void TbsBusinessSkinForm::ShowSystemMenu(POINT screen) {
    // Skin, scale and entries are handed over afresh at each opening, so the menu follows a DPI
    // change and the window's current state. A zero result from Popup carries nothing out.
    system_menu_.SkinData = SkinData;
    system_menu_.Scaling = scale_;
    system_menu_.Items = SystemMenuItems();
    if (UINT command = system_menu_.Popup(hwnd_, screen)) Carry(command);
}

// Closing, minimising and maximising go through the system's own commands,
// posted, so that the form closes exactly as it does by any other way and
// never inside this object's message.
void TbsBusinessSkinForm::Carry(UINT command) {
    if (command == kRollUpCommand) return RollUp();
    // To Windows a rolled-up form is already in its normal state, so Restore is handled here. If
    // it is also maximised or minimised, the system's restore comes first and the form stays
    // rolled up.
    if (command == SC_RESTORE && rolled_up_ && !IsZoomed(hwnd_) && !IsIconic(hwnd_))
        return RollDown();
    PostMessageW(hwnd_, WM_SYSCOMMAND, command, 0);
}

// Reached both from a mouse release and from the accessible button's press, so it relies on
// neither the mouse position nor pressed_.
void TbsBusinessSkinForm::Click(TCaptionButton button) {
    switch (button) {
        case TCaptionButton::Close:
            return Carry(SC_CLOSE);
        case TCaptionButton::Maximize:
            return Carry(IsZoomed(hwnd_) ? SC_RESTORE : SC_MAXIMIZE);
        case TCaptionButton::Minimize:
            return Carry(SC_MINIMIZE);
        case TCaptionButton::RollUp:
            return rolled_up_ ? RollDown() : RollUp();
        case TCaptionButton::SystemMenu: {
            RECT r = CaptionButtonRect(button);
            RECT window;
            GetWindowRect(hwnd_, &window);
            // The button's rectangle is relative to the window; adding the window's corner opens
            // the menu just below the button, in screen coordinates.
            return ShowSystemMenu({window.left + r.left, window.top + r.bottom});
        }
    }
}

void TbsBusinessSkinForm::Paint(HDC dc) const {
    RECT box = WindowBox();
    painted_ = {{box.right, box.bottom}, IsZoomed(hwnd_) != FALSE};
    Margins m = Frame();
    SkinCanvas canvas(dc, box.right, box.bottom);
    const Piece& form = *SkinData->FindPiece("form");
    // The client area is the form's to paint: the frame's picture is not
    // drawn under it.
    const RECT client{m.left, m.top, box.right - m.right, box.bottom - m.bottom};
    SkinData->DrawPiece(canvas, box, form, active_ ? "normal" : "inactive", scale_, client);

    int text_right = box.right - m.right;
    for (int i = 0; i < kButtonCount; ++i) {
        RECT r = CaptionButtonRect(kButtons[i]);
        if (IsRectEmpty(&r)) continue;
        text_right = std::min(text_right, int(r.left) - scale_(4));
        PaintCaptionButton(canvas, i, r);
    }
    PaintCaptionText(canvas.Dc(), form, {Metric("caption.textleft", 10), 0, text_right, m.top});

    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    canvas.CopyTo(dc, 0, 0);
}

// The face of the caption button kButtons[i] in its state, and its glyph.
void TbsBusinessSkinForm::PaintCaptionButton(SkinCanvas& canvas, int i, const RECT& r) const {
    bool close = kButtons[i] == TCaptionButton::Close;
    // A held button looks down only while the mouse is over it, and goes back to normal when
    // dragged off. While one is held no other button turns hot, because hot requires pressed_ to
    // be negative.
    const char* state = pressed_ == i && hot_ == i  ? "down"
                        : hot_ == i && pressed_ < 0 ? "hot"
                                                    : "normal";
    if (const Piece* face = SkinData->FindPiece(close ? "closebutton" : "captionbutton"))
        SkinData->DrawPiece(canvas, r, *face, state, scale_);
    // In the order of kButtons, as i indexes it. The roll-up and maximise entries switch to the
    // glyph of what a press would do now.
    const char* glyph_names[] = {"sysmenu", rolled_up_ ? "rolldown" : "rollup", "minimize",
                                 IsZoomed(hwnd_) ? "restore" : "maximize", "close"};
    const Piece* glyph = SkinData->FindPiece(glyph_names[i]);
    const State* source = glyph ? glyph->FindState("normal") : nullptr;
    // Without a glyph piece or its "normal" state the button shows just its face. The "normal"
    // state also sets the size when the inactive look is drawn.
    if (!source) return;
    // The glyph at the DPI's size: a mask's edges stay crisp (DrawPiece
    // blends only alike pixels).
    int w = scale_(source->source.width), h = scale_(source->source.height);
    // Centres the glyph: one 9 wide in a button 21 wide starts 6 from its left edge.
    int left = r.left + (Width(r) - w) / 2, top = r.top + (Height(r) - h) / 2;
    RECT g{left, top, left + w, top + h};
    if (pressed_ == i && hot_ == i) OffsetRect(&g, scale_.Stroke(1), scale_.Stroke(1));
    SkinData->DrawPiece(canvas, g, *glyph, active_ ? "normal" : "inactive", scale_);
}

void TbsBusinessSkinForm::PaintCaptionText(HDC dc, const Piece& form, RECT text) const {
    const std::wstring caption = ui::WindowText(hwnd_);
    HFONT font = SkinData->PieceFont(form, scale_);
    // DEFAULT_GUI_FONT stands in when the piece has no font. Likewise both caption colours fall
    // back to the piece's own text colour.
    ui::SelectGuard select(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, active_ ? SkinData->Colour("caption.text", ToColorRef(form.text))
                             : SkinData->Colour("caption.textinactive", ToColorRef(form.text)));
    // DT_NOPREFIX keeps an ampersand in the title as a plain character, and DT_VCENTER takes
    // effect only together with DT_SINGLELINE.
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Paints the frame at once, leaving the client area and its controls alone
// (a caption button's hover must not repaint the grids).
void TbsBusinessSkinForm::Redraw() const {
    if (frame_due_ || !IsWindowVisible(hwnd_)) return;
    ui::WindowDC dc(hwnd_, true);
    Paint(dc.Get());
}

bool TbsBusinessSkinForm::HandleMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                        LRESULT& result) {
    if (hwnd != hwnd_ || !Active()) return false;
    if (accessible_->Handle(msg, wparam, lparam, result)) return true;
    result = 0;
    switch (msg) {
        case WM_NCCALCSIZE:
            return OnNcCalcSize(wparam, lparam);
        case WM_NCPAINT:
            return OnNcPaint();
        case WM_SHOWWINDOW:
            return OnShowWindow(wparam);
        case WM_NCACTIVATE:
            return OnNcActivate(wparam, result);
        case WM_SETTEXT:
            return OnSetText(wparam, lparam, result);
        case WM_SIZE:
            return OnSize(wparam);
        case WM_GETMINMAXINFO:
            return OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lparam));
        case WM_NCHITTEST:
            return OnNcHitTest(lparam, result);
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            return OnNcLeftButtonDown(wparam, msg == WM_NCLBUTTONDBLCLK);
        case WM_MOUSEMOVE:
            return OnMouseMove(lparam);
        case WM_LBUTTONUP:
            return OnLeftButtonUp(lparam);
        case WM_CAPTURECHANGED:
            return OnCaptureChanged();
        case WM_NCMOUSEMOVE:
            return OnNcMouseMove(wparam);
        case WM_NCMOUSELEAVE:
            return OnNcMouseLeave();
        case WM_NCRBUTTONUP:
            return OnNcRightButtonUp(wparam, lparam);
        case WM_SYSCOMMAND:
            return OnSysCommand(wparam, lparam);
        case WM_DPICHANGED:
            return OnDpiChanged(wparam);
        case WM_ACTIVATE:
        case WM_SETFOCUS:
        case WM_GETDLGCODE:
            return OnRolledUpFocus(msg, wparam, result);
        case WM_NCDESTROY:
            hwnd_ = nullptr;
            return false;
    }
    return false;
}

bool TbsBusinessSkinForm::OnNcCalcSize(WPARAM wparam, LPARAM lparam) const {
    // Windows passes an NCCALCSIZE_PARAMS or a bare RECT depending on wparam. In both cases the
    // rectangle comes in as the window's and goes out as the client area's.
    RECT& r = wparam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0]
                     : *reinterpret_cast<RECT*>(lparam);
    Margins m = Frame();
    r.left += m.left;
    r.top += m.top;
    // The clamps keep the rectangle from turning inside out when the window is smaller than its
    // margins. Rolled up, the height equals top plus bottom and the client area is exactly empty.
    r.right = std::max(r.right - m.right, r.left);
    r.bottom = std::max(r.bottom - m.bottom, r.top);
    return true;
}

bool TbsBusinessSkinForm::OnNcPaint() {
    frame_due_ = false;
    ui::WindowDC dc(hwnd_, true);
    Paint(dc.Get());
    return true;
}

// A window that becomes visible gets its whole frame painted by the system's
// non-client paint; painting it before, at the activation, is wasted.
bool TbsBusinessSkinForm::OnShowWindow(WPARAM shown) {
    if (shown && !IsWindowVisible(hwnd_)) frame_due_ = true;
    return false;
}

bool TbsBusinessSkinForm::OnNcActivate(WPARAM active, LRESULT& result) {
    // The default procedure is not called, since it would draw the standard title bar over the
    // skin. The TRUE result lets the activation change go ahead.
    active_ = active != FALSE;
    Redraw();
    result = TRUE;
    return true;
}

bool TbsBusinessSkinForm::OnSetText(WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // The text has to be stored before the redraw, which reads it back from the window. As the
    // default procedure is called here, the message counts as handled and must not be passed on.
    result = DefWindowProcW(hwnd_, WM_SETTEXT, wparam, lparam);
    Redraw();
    accessible_->CaptionChanged();
    return true;
}

// A size message that changes nothing the frame shows (the first one, at
// the show) leaves the frame as it is.
bool TbsBusinessSkinForm::OnSize(WPARAM kind) {
    const RECT box = WindowBox();
    if (box.right != painted_.size.cx || box.bottom != painted_.size.cy ||
        (IsZoomed(hwnd_) != FALSE) != painted_.zoomed)
        Redraw();
    if (kind == SIZE_MAXIMIZED || kind == SIZE_RESTORED)
        accessible_->NamesMaybeChanged(TCaptionButton::Maximize);
    return false;  // the form lays out its controls as well
}

bool TbsBusinessSkinForm::OnGetMinMaxInfo(MINMAXINFO& info) const {
    Margins m = Frame();
    // The least height is the bare frame, which is just what a rolled-up form needs.
    info.ptMinTrackSize = {m.left + m.right + scale_(120), m.top + m.bottom};
    // Maximised, the whole skinned frame stays on the monitor's work area
    // (the system's default hides a standard frame's border).
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        // The maximised position is relative to the monitor. On a 1920 x 1080 monitor starting at
        // x = 1920 with a 40 pixel bar on top, this gives (0, 40) and the size 1920 x 1040.
        info.ptMaxPosition = {monitor.rcWork.left - monitor.rcMonitor.left,
                              monitor.rcWork.top - monitor.rcMonitor.top};
        info.ptMaxSize = {Width(monitor.rcWork), Height(monitor.rcWork)};
    }
    // Equal to the minimum height, so a rolled-up form can change only its width.
    if (rolled_up_) info.ptMaxTrackSize.y = m.top + m.bottom;
    return true;
}

bool TbsBusinessSkinForm::OnNcHitTest(LPARAM screen, LRESULT& result) const {
    RECT window;
    GetWindowRect(hwnd_, &window);
    POINT at = ui::PointOf(screen);
    result = HitTest({at.x - window.left, at.y - window.top});
    return true;
}

bool TbsBusinessSkinForm::OnNcLeftButtonDown(WPARAM hit, bool double_click) {
    if (int button = ButtonOfHitCode(hit); button >= 0) {
        // A double click counts as a press too, or the second of two quick clicks on a button
        // would be lost.
        pressed_ = hot_ = button;
        // With the capture, the moves and the release arrive as WM_MOUSEMOVE and WM_LBUTTONUP
        // wherever the mouse goes, although the press began outside the client area.
        SetCapture(hwnd_);
        Redraw();
        return true;
    }
    if (double_click && hit == HTCAPTION) {
        // The message is taken even without biMaximize, so that the system does not act on the
        // double click itself.
        if (BorderIcons & biMaximize) Carry(IsZoomed(hwnd_) ? SC_RESTORE : SC_MAXIMIZE);
        return true;
    }
    return false;  // moving and sizing: the system's own loop
}

// While a caption button is held, it shows pressed only with the mouse over it.
bool TbsBusinessSkinForm::OnMouseMove(LPARAM client) {
    if (pressed_ < 0) return false;
    int hot = ButtonAt(ToWindow(ui::PointOf(client))) == pressed_ ? pressed_ : -1;
    if (hot != hot_) {
        hot_ = hot;
        Redraw();
    }
    return true;
}

bool TbsBusinessSkinForm::OnLeftButtonUp(LPARAM client) {
    if (pressed_ < 0) return false;
    int button = pressed_;
    bool over = ButtonAt(ToWindow(ui::PointOf(client))) == button;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; OnCaptureChanged then
    // finds nothing to cancel.
    pressed_ = -1;
    ReleaseCapture();
    Redraw();
    // Runs last, with the press fully ended and painted, because it may run a menu or resize the
    // window. A release away from the button does nothing.
    if (over) Click(kButtons[button]);
    return true;
}

bool TbsBusinessSkinForm::OnCaptureChanged() {
    // The capture went elsewhere in the middle of a press, so the press is dropped without a
    // click.
    if (pressed_ >= 0) {
        pressed_ = -1;
        Redraw();
    }
    return false;
}

bool TbsBusinessSkinForm::OnNcMouseMove(WPARAM hit) {
    if (int button = ButtonOfHitCode(hit); button != hot_) {
        hot_ = button;
        // Windows reports a leave only once per request, so tracking is asked for again at each
        // change of button. Without it a button would stay hot after the mouse left the frame
        // quickly.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, hwnd_, 0};
        TrackMouseEvent(&track);
        Redraw();
    }
    return false;
}

bool TbsBusinessSkinForm::OnNcMouseLeave() {
    // During a press OnMouseMove looks after hot_, and a leave arriving then must not undo the
    // pressed look.
    if (hot_ >= 0 && pressed_ < 0) {
        hot_ = -1;
        Redraw();
    }
    return false;
}

bool TbsBusinessSkinForm::OnNcRightButtonUp(WPARAM hit, LPARAM screen) {
    if (hit != HTCAPTION && hit != HTSYSMENU) return false;
    ShowSystemMenu(ui::PointOf(screen));
    return true;
}

bool TbsBusinessSkinForm::OnSysCommand(WPARAM command, LPARAM lparam) {
    // The low four bits of the command are used internally by Windows: 0xF122 must still match
    // SC_RESTORE, which is 0xF120.
    switch (command & 0xFFF0) {
        case SC_KEYMENU:
            // Alt+Space opens our system menu; the form has no menu bar for
            // the other keys.
            if (lparam == ' ') {
                RECT window;
                GetWindowRect(hwnd_, &window);
                ShowSystemMenu({window.left, window.top + Frame().top});
            }
            return true;
        case SC_RESTORE:
            // Reached when Restore comes from outside, such as the taskbar. The test is the one in
            // Carry, and the other cases are left to the system.
            if (!rolled_up_ || IsZoomed(hwnd_) || IsIconic(hwnd_)) return false;
            RollDown();
            return true;
    }
    return false;
}

// The window takes its new rectangle itself; the frame it gets has the new
// DPI's margins.
bool TbsBusinessSkinForm::OnDpiChanged(WPARAM dpi) {
    // The low word holds the horizontal DPI, for example 144 for 150 %.
    scale_ = ui::Scale(LOWORD(dpi));
    return false;
}

}  // namespace skin
