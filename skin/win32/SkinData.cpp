#include "skin/win32/SkinData.h"

#include "os/CodePage.h"
#include "skin/format/SkinFile.h"

namespace skin {
namespace {

// Flags can be combined, so the order decides: disabled with hot gives "disabled", pressed with
// hot gives "down".
const char* ButtonStateName(unsigned state) {
    if (state & ui::kButtonDisabled) return "disabled";
    if (state & ui::kButtonPressed) return "down";
    if (state & ui::kButtonHot) return "hot";
    return "normal";
}

Rect ToRect(const RECT& r) {
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

}  // namespace

COLORREF ToColorRef(Colour c) {
    return RGB(c.r, c.g, c.b);
}

Margins Scaled(const Margins& m, const ui::Scale& scale) {
    return {scale(m.left), scale(m.top), scale(m.right), scale(m.bottom)};
}

std::vector<ui::Font> TbsSkinData::MakeFonts(const Skin& skin, const ui::Scale& scale) {
    std::vector<ui::Font> fonts;
    for (const Font& font : skin.fonts) {
        fonts.push_back(ui::MakeFont(os::Utf8ToWide(font.face).c_str(), scale(font.height),
                                     font.weight, BYTE(font.charset)));
        // One failure drops the whole list, since pieces refer to fonts by index and a gap would
        // shift the later ones.
        if (!fonts.back()) return {};
    }
    return fonts;
}

void TbsSkinData::Loaded() {
    skin_.reset();
    fonts_.clear();
    if (!CompressedStoredSkin || CompressedStoredSkin->Empty())
        throw ESkinError("The skin data has no stored skin.");
    auto skin = std::make_unique<Skin>(ReadSkin(CompressedStoredSkin->Bytes()));
    std::vector<ui::Font> fonts = MakeFonts(*skin, ui::Scale());
    // MakeFonts returns an empty list on failure: for a skin of two fonts 0 != 2 throws, while a
    // skin without fonts passes as 0 == 0.
    if (fonts.size() != skin->fonts.size()) throw ESkinError("A font of the skin cannot be made.");
    // The members are set only after both steps have succeeded, so a throw above leaves the skin
    // data empty.
    skin_ = std::move(skin);
    fonts_ = std::move(fonts);
    fonts_scale_ = ui::Scale();
}

const Piece* TbsSkinData::FindPiece(std::string_view name) const {
    return skin_ ? skin_->FindPiece(name) : nullptr;
}

HFONT TbsSkinData::PieceFont(const Piece& piece, const ui::Scale& scale) const {
    if (!skin_ || piece.font < 0) return nullptr;
    if (scale != fonts_scale_) {
        // Replacing the list ends the life of handles given out for the previous scale. If it
        // fails the list is empty, and the index check below gives nullptr.
        fonts_ = MakeFonts(*skin_, scale);
        fonts_scale_ = scale;
    }
    return size_t(piece.font) < fonts_.size() ? fonts_[size_t(piece.font)].Get() : nullptr;
}

COLORREF TbsSkinData::Colour(std::string_view name, COLORREF fallback) const {
    if (!skin_) return fallback;
    skin::Colour none{GetRValue(fallback), GetGValue(fallback), GetBValue(fallback)};
    return ToColorRef(skin_->ColourOr(name, none));
}

int TbsSkinData::Metric(std::string_view name, int fallback) const {
    return skin_ ? skin_->MetricOr(name, fallback) : fallback;
}

void TbsSkinData::DrawPiece(SkinCanvas& canvas, const RECT& dest, const Piece& piece,
                            std::string_view state, const ui::Scale& scale,
                            const RECT& hole) const {
    if (!skin_) return;
    const Rect to = ToRect(dest);
    const Picture* picture = skin_->PiecePicture(piece);
    const State* source = piece.FindState(state, to.width, to.height);
    if (!picture || !source) return;
    // A state drawn at the target's size is copied as it is.
    const bool drawn_at_size =
        source->source.width == to.width && source->source.height == to.height;
    const Margins& m = piece.margins;
    const NineSlice slice = scale.Designed() || drawn_at_size
                                ? NineSlice::Unscaled(m)
                                : NineSlice{m, Scaled(m, scale), true};
    DrawNineSlice(canvas.Pixels(), to, *picture, source->source, slice, ToRect(hole));
}

bool TbsSkinData::HasPicture(std::string_view skin_name) const {
    const Piece* piece = FindPiece(skin_name);
    return piece && piece->picture >= 0;
}

void TbsSkinData::PaintPanel(HDC dc, const RECT& rect, std::string_view skin_name,
                             const ui::Scale& scale) {
    const Piece* piece = FindPiece(skin_name);
    if (!piece) return;
    SkinCanvas canvas(dc, rect.right - rect.left, rect.bottom - rect.top);
    DrawPiece(canvas, {0, 0, canvas.Width(), canvas.Height()}, *piece, "normal", scale);
    canvas.CopyTo(dc, rect.left, rect.top);
}

void TbsSkinData::PaintButton(HDC dc, const RECT& rect, unsigned state, std::wstring_view caption,
                              std::string_view skin_name, const ui::Scale& scale) {
    const Piece* piece = FindPiece(skin_name);
    if (!piece) return;
    SkinCanvas canvas(dc, rect.right - rect.left, rect.bottom - rect.top);
    // What lies under the button shows through the transparent corners.
    BitBlt(canvas.Dc(), 0, 0, canvas.Width(), canvas.Height(), dc, rect.left, rect.top, SRCCOPY);
    RECT all{0, 0, canvas.Width(), canvas.Height()};
    DrawPiece(canvas, all, *piece, ButtonStateName(state), scale);

    HDC cdc = canvas.Dc();
    HFONT own = PieceFont(*piece, scale);
    // A new memory DC does not carry the target's font, so a piece without one borrows the font
    // selected in `dc`.
    ui::SelectGuard font(cdc, own ? own : GetCurrentObject(dc, OBJ_FONT));
    SetBkMode(cdc, TRANSPARENT);
    SetTextColor(cdc, (state & ui::kButtonDisabled)
                          ? Colour("button.disabledtext", GetSysColor(COLOR_GRAYTEXT))
                          : ToColorRef(piece->text));
    RECT text = all;
    if (state & ui::kButtonPressed) OffsetRect(&text, scale.Stroke(1), scale.Stroke(1));
    // The caption is a view that may lack a terminator, so its length is passed; DT_NOPREFIX draws
    // '&' as it is.
    DrawTextW(cdc, caption.data(), int(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (state & ui::kButtonFocused) {
        RECT focus = all;
        InflateRect(&focus, -scale(3), -scale(3));
        DrawFocusRect(cdc, &focus);
    }
    canvas.CopyTo(dc, rect.left, rect.top);
}

HFONT TbsSkinData::ButtonFont(const ui::Scale& scale) const {
    const Piece* piece = FindPiece("button");
    return piece ? PieceFont(*piece, scale) : nullptr;
}

}  // namespace skin
