// A panel of the skin pack's kind (raised border, no caption shown, no
// roll-up, no check box). With skin data that has its picture it is drawn by
// the skin; without, plain: button face inside a one-pixel raised frame,
// with its aligned children placed one pixel inside that frame (a whole
// multiple of it at higher DPIs). A panel has no window of its own: the
// window under it paints it, and its children's windows are that window's.
#pragma once

#include <string>

#include "ui/controls/SkinPainter.h"
#include "ui/framework/Control.h"

namespace ui {

class TbsSkinPanel : public TWinControl {
public:
    void Create(TWinControl& parent, const ControlArgs& args);

    // The skin data that draws the panel (not owned), nullptr for plain.
    void SetSkinData(SkinPainter* skin);
    // The picture asked of the skin; "panel" unless told otherwise.
    void SetSkinDataName(std::string name);

    bool DrawnPlain() const;

protected:
    Bounds AlignClientRect() const override;
    void PaintWindowless(HDC dc, const RECT& rect) override;

private:
    SkinPainter* skin_ = nullptr;
    std::string skin_name_ = "panel";
};

// The plain raised frame: highlight on the top and left edges, shadow on
// the bottom and right ones, `width` pixels thick inside `rect`.
void DrawRaisedFrame(HDC dc, const RECT& rect, int width);

}  // namespace ui
