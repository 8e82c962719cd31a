// TbsSkinData: the skin a form's skinned controls are drawn with. It reads
// its stored skin (TbsCompressedStoredSkin) when the form's components have
// loaded, before the first paint, and holds the GDI fonts the skin names.
// It is the ui::SkinPainter of the skinned panels and buttons.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "skin/format/Skin.h"
#include "skin/win32/SkinCanvas.h"
#include "skin/win32/StoredSkin.h"
#include "ui/controls/SkinPainter.h"
#include "ui/framework/Gdi.h"

namespace skin {

class TbsSkinData : public ui::SkinPainter {
public:
    // The stored skin to read; not owned (a component of the same form).
    TbsCompressedStoredSkin* CompressedStoredSkin = nullptr;

    // Reads CompressedStoredSkin. Throws ESkinError when it is missing or
    // damaged; the skin data then stays empty.
    void Loaded();

    bool Empty() const { return skin_ == nullptr; }

    // The piece of that name; nullptr when empty or when the skin has none.
    const Piece* FindPiece(std::string_view name) const;

    // The font a piece names (nullptr for none) at that DPI; owned by the
    // skin data, valid until a font is asked for at another DPI.
    HFONT PieceFont(const Piece& piece, const ui::Scale& scale) const;

    COLORREF Colour(std::string_view name, COLORREF fallback) const;
    // A metric as the skin gives it, for 96 DPI.
    int Metric(std::string_view name, int fallback) const;

    // Draws `piece` in state `state` into `dest` of the canvas (nothing for
    // a piece without a picture), its margins scaled to the DPI and, away
    // from 96 DPI, smoothly where the picture is smooth; a state the skin
    // also drew at the target's size is copied from that drawing. The
    // canvas's pixels in `hole` (what will not be shown) are left as they are.
    void DrawPiece(SkinCanvas& canvas, const RECT& dest, const Piece& piece, std::string_view state,
                   const ui::Scale& scale, const RECT& hole = {}) const;

    // ui::SkinPainter
    bool HasPicture(std::string_view skin_name) const override;
    void PaintPanel(HDC dc, const RECT& rect, std::string_view skin_name,
                    const ui::Scale& scale) override;
    void PaintButton(HDC dc, const RECT& rect, unsigned state, std::wstring_view caption,
                     std::string_view skin_name, const ui::Scale& scale) override;
    HFONT ButtonFont(const ui::Scale& scale) const override;

private:
    // The skin's fonts at the DPI of `scale`, one per font of the skin in
    // its order; empty when one cannot be made.
    static std::vector<ui::Font> MakeFonts(const Skin& skin, const ui::Scale& scale);

    std::unique_ptr<Skin> skin_;
    // The fonts of the DPI last asked for; a form is drawn at one DPI at a
    // time, so they are made again only when it changes.
    mutable std::vector<ui::Font> fonts_;
    mutable ui::Scale fonts_scale_;
};

COLORREF ToColorRef(Colour colour);
// Margins the skin gives for 96 DPI, at the DPI of `scale`.
Margins Scaled(const Margins& margins, const ui::Scale& scale);

}  // namespace skin

using skin::TbsSkinData;
