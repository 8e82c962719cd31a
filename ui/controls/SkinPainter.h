// The drawing hook of the skinned controls. The skin data implements it;
// a control given no painter (nullptr) draws itself plain.
//
// The painter is owned by the skin data, which outlives every control that
// names it (both are components of one form).
#pragma once

#include <windows.h>

#include <string_view>

#include "ui/core/Dpi.h"

namespace ui {

// What a button looks like at the moment; flags, combined with |.
enum ButtonState : unsigned {
    kButtonNormal = 0,
    kButtonHot = 1,      // the mouse is over it
    kButtonPressed = 2,  // held down by the mouse or the keyboard
    kButtonDisabled = 4,
    kButtonFocused = 8,  // it has the keyboard focus
};

class SkinPainter {
public:
    virtual ~SkinPainter() = default;

    // Whether the skin has a picture of that name ("panel", "button",
    // "stdlabel"); a control whose name is missing draws itself plain.
    virtual bool HasPicture(std::string_view skin_name) const = 0;

    // Fills `rect` of `dc` with the panel picture `skin_name`, borders
    // included, its borders scaled to the control's DPI. Panels never draw
    // a caption.
    virtual void PaintPanel(HDC dc, const RECT& rect, std::string_view skin_name,
                            const Scale& scale) = 0;

    // Draws the whole button in `rect`: face for `state` (ButtonState
    // flags), its caption centred in the piece's font (else in the font
    // selected into `dc`), and the focus mark, at the control's DPI.
    virtual void PaintButton(HDC dc, const RECT& rect, unsigned state, std::wstring_view caption,
                             std::string_view skin_name, const Scale& scale) = 0;

    // The skin's font for button captions at that DPI; nullptr for the
    // control's own fallback font. Owned by the painter, valid until it is
    // asked for another DPI.
    virtual HFONT ButtonFont(const Scale& scale) const = 0;
};

}  // namespace ui
