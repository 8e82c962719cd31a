// The navigator buttons' standard pictures, drawn with GDI so no bitmap
// resources are needed.
#pragma once

#include <windows.h>

#include "ui/core/Dpi.h"
#include "ui/navigator/rules/NavigatorButtons.h"

namespace ui {

// Draws the picture of `button` centred in `box` at the DPI's size: in
// button-text colour, or embossed grey when disabled.
void DrawNavigatorGlyph(HDC dc, TNavigateBtn button, const RECT& box, bool enabled,
                        const Scale& scale);

}  // namespace ui
