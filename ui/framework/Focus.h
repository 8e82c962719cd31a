// Keyboard focus helpers shared by our top-level windows (the form and our
// own boxes), which are plain windows, not system dialogs.
#pragma once

#include <windows.h>

namespace ui {

// Tab and Shift+Tab (Alt not held) move the focus to the next or previous
// tab stop under `root` (panels marked WS_EX_CONTROLPARENT are searched
// too), unless the focused control asks for the Tab itself by answering
// WM_GETDLGCODE with DLGC_WANTTAB, DLGC_WANTALLKEYS or DLGC_WANTMESSAGE.
// Returns true when it took the message, which then must not be dispatched.
bool HandleTabKey(HWND root, const MSG& msg);

// Gives the focus back, when the scope ends, to the window that had it when
// the scope began (if that one can still take it). Put it around a box
// that is modal to our window: disabling a window drops its focus.
class FocusRestorer {
public:
    FocusRestorer() : focus_(GetFocus()) {}
    ~FocusRestorer();
    FocusRestorer(const FocusRestorer&) = delete;
    FocusRestorer& operator=(const FocusRestorer&) = delete;

private:
    HWND focus_;
};

// Whether `hwnd` can take the focus now: it exists, is visible and enabled,
// and so is every window above it.
bool CanFocus(HWND hwnd);

}  // namespace ui
