/*
 * Paints a panel from the skin's picture when there is one, and otherwise as a plain button-face
 * area with a raised one-pixel frame. The same test decides both the painting and the space left
 * for aligned children, so a change of skin or skin name goes through SetSkinData, which lays out
 * and repaints.
 */
#include "ui/SkinPanel.h"

namespace ui {
namespace {

constexpr wchar_t kPanelClass[] = L"VelmoraSkinPanel";

void FillColor(HDC dc, const RECT& rect, int color) {
    // The brush belongs to the system and must not be deleted.
    FillRect(dc, &rect, GetSysColorBrush(color));
}

}  // namespace

void DrawRaisedFrame(HDC dc, const RECT& r) {
    // The bottom-left pixel belongs to the highlight, the top-right one to
    // the shadow, as a 3-D frame is drawn by two polylines.
    FillColor(dc, {r.left, r.top, r.right - 1, r.top + 1}, COLOR_BTNHIGHLIGHT);
    FillColor(dc, {r.left, r.top, r.left + 1, r.bottom}, COLOR_BTNHIGHLIGHT);
    FillColor(dc, {r.right - 1, r.top, r.right, r.bottom}, COLOR_BTNSHADOW);
    FillColor(dc, {r.left + 1, r.bottom - 1, r.right, r.bottom}, COLOR_BTNSHADOW);
}

void TbsSkinPanel::Create(TWinControl& parent, const ControlArgs& args) {
    RegisterClassOnce({.name = kPanelClass});
    CreateChild(parent, args, kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

void TbsSkinPanel::SetSkinData(SkinPainter* skin) {
    skin_ = skin;
    // The room for children depends on whether the frame is drawn, so it may change with the skin.
    Realign();
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, FALSE);
}

void TbsSkinPanel::SetSkinDataName(std::string name) {
    skin_name_ = std::move(name);
    SetSkinData(skin_);
}

bool TbsSkinPanel::DrawnPlain() const {
    return !skin_ || !skin_->HasPicture(skin_name_);
}

Bounds TbsSkinPanel::AlignClientRect() const {
    Bounds client = TWinControl::AlignClientRect();
    if (!DrawnPlain()) return client;
    // Keeps children off the frame: a client area of 100 by 40 leaves 98 by 38, starting at (1,
    // 1).
    return {client.left + 1, client.top + 1, client.width - 2, client.height - 2};
}

void TbsSkinPanel::Paint(HDC dc, const RECT& rect) {
    if (!DrawnPlain()) {
        skin_->PaintPanel(dc, rect, skin_name_);
        return;
    }
    FillColor(dc, rect, COLOR_BTNFACE);
    DrawRaisedFrame(dc, rect);
}

LRESULT TbsSkinPanel::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers everything
        case WM_PAINT:
            PaintBuffered(Hwnd(),
                          [this](HDC dc, const RECT& client, const RECT&) { Paint(dc, client); });
            return 0;
    }
    return TWinControl::OnMessage(msg, wparam, lparam);
}

}  // namespace ui
