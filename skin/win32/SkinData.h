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
#include "ui/Gdi.h"
#include "ui/SkinPainter.h"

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

    // The font a piece names (nullptr for none); owned by the skin data.
    HFONT PieceFont(const Piece& piece) const;

    COLORREF Colour(std::string_view name, COLORREF fallback) const;
    int Metric(std::string_view name, int fallback) const;

    // Draws `piece` in state `state` into `dest` of the canvas (nothing for
    // a piece without a picture).
    void DrawPiece(SkinCanvas& canvas, const RECT& dest, const Piece& piece,
                   std::string_view state) const;

    // ui::SkinPainter
    bool HasPicture(std::string_view skin_name) const override;
    void PaintPanel(HDC dc, const RECT& rect, std::string_view skin_name) override;
    void PaintButton(HDC dc, const RECT& rect, unsigned state, std::wstring_view caption,
                     std::string_view skin_name) override;
    HFONT ButtonFont() const override;

private:
    std::unique_ptr<Skin> skin_;
    std::vector<ui::Font> fonts_;  // one per font of the skin, same order
};

COLORREF ToColorRef(Colour colour);

}  // namespace skin

using skin::TbsSkinData;
