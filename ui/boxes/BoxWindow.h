// What our boxes share: a top-level window of ours built from standard
// child controls in the box's font, shown over the window it belongs to.
#pragma once

#include <windows.h>

#include "ui/framework/Gdi.h"
#include "ui/framework/Window.h"

namespace ui {

// Where a box of outer size `size` goes: centred over `over` while that one
// is visible, else in the middle of the work area of the monitor the mouse
// pointer is on; either way inside the work area of that monitor.
POINT BoxOrigin(HWND over, SIZE size);

class TBoxWindow : public Window {
protected:
    explicit TBoxWindow(Font font) : font_(std::move(font)) {}
    // The controls go before their font.
    ~TBoxWindow() override { Destroy(); }

    // A standard control (`cls`: "STATIC", "BUTTON"...) of the box at
    // `bounds` (client coordinates), visible, in the box's font. Throws
    // Exception when the system refuses it.
    HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, const RECT& bounds,
               int id = 0);
    HFONT BoxFont() const { return font_.Get(); }

private:
    Font font_;  // of every control of the box
};

}  // namespace ui
