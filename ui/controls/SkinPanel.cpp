#include "ui/controls/SkinPanel.h"

namespace ui {
namespace {

void FillColor(HDC dc, const RECT& rect, int color) {
    FillRect(dc, &rect, GetSysColorBrush(color));
}

}  // namespace

void DrawRaisedFrame(HDC dc, const RECT& r, int width) {
    // The bottom-left corner belongs to the highlight, the top-right one to
    // the shadow, as a 3-D frame is drawn by two polylines.
    const int w = width;
    FillColor(dc, {r.left, r.top, r.right - w, r.top + w}, COLOR_BTNHIGHLIGHT);
    FillColor(dc, {r.left, r.top, r.left + w, r.bottom}, COLOR_BTNHIGHLIGHT);
    FillColor(dc, {r.right - w, r.top, r.right, r.bottom}, COLOR_BTNSHADOW);
    FillColor(dc, {r.left + w, r.bottom - w, r.right, r.bottom}, COLOR_BTNSHADOW);
}

void TbsSkinPanel::Create(TWinControl& parent, const ControlArgs& args) {
    // A skin's picture stretches with the panel; a new place or size
    // repaints it whole (painting only the part a larger size uncovers
    // would leave the old borders and stretch behind as seams).
    CreateWindowless(parent, args);
}

void TbsSkinPanel::SetSkinData(SkinPainter* skin) {
    skin_ = skin;
    Realign();
    Invalidate();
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
    // Two frame lines take two designed pixels of the layout, rounded as a
    // whole; the far side takes what the near line leaves. Panels nest, and
    // each then keeps within a pixel of its designed place at any DPI.
    const Scale& scale = Scaling();
    const int near_side = scale.Stroke(1), both = scale(2);
    return {client.left + near_side, client.top + near_side, client.width - both,
            client.height - both};
}

void TbsSkinPanel::PaintWindowless(HDC dc, const RECT& rect) {
    if (!DrawnPlain()) {
        skin_->PaintPanel(dc, rect, skin_name_, Scaling());
        return;
    }
    FillColor(dc, rect, COLOR_BTNFACE);
    DrawRaisedFrame(dc, rect, Scaling().Stroke(1));
}

}  // namespace ui
