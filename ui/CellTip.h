// The tooltip that shows the whole text of a cell too narrow for it: a
// standard tooltip window, placed by its owner (no subclassing: the grid
// asks for it wherever the mouse is heard, by itself or, while it is
// disabled, by its parent).
#pragma once

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <string>

#include "ui/Window.h"

namespace ui {

class CellTip {
public:
    // A tooltip for the windows of `owner`'s top-level window.
    void Create(HWND owner);
    // Shows `text` just below `cell`, a rectangle in screen coordinates.
    void Show(const std::wstring& text, const RECT& cell);
    void Hide();
    bool Shown() const { return shown_; }
    HWND Hwnd() const { return tip_.Get(); }

private:
    TOOLINFOW Tool(const std::wstring* text = nullptr) const;

    HWND owner_ = nullptr;
    WindowHandle tip_;
    bool shown_ = false;
};

}  // namespace ui
