// The tooltip that shows the whole text of a cell too narrow for it: a
// standard tooltip window, placed by its owner (no subclassing: the grid
// asks for it wherever the mouse is heard, by itself or, while it is
// disabled, by its parent). The window is made when a tip is first shown:
// most runs of the dialog never show one.
#pragma once

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <optional>
#include <string>

#include "ui/framework/Window.h"

namespace ui {

class CellTip {
public:
    // A tooltip for the windows of `owner`'s top-level window.
    void SetOwner(HWND owner) { owner_ = owner; }
    // Shows `text` just below `cell`, a rectangle in screen coordinates.
    // The grid asks at every mouse move and every tick of its follow timer:
    // what is shown already is left as it is, not laid out and drawn again.
    void Show(const std::wstring& text, const RECT& cell);
    void Hide();
    // The tooltip's window; none before the first tip.
    HWND Hwnd() const { return tip_.Get(); }

private:
    TOOLINFOW Tool(const std::wstring* text = nullptr) const;
    void Create();

    struct Shown {
        std::wstring text;
        POINT at;  // the tip's top left corner, on the screen
    };

    HWND owner_ = nullptr;
    WindowHandle tip_;
    std::optional<Shown> shown_;  // none while hidden
};

}  // namespace ui
