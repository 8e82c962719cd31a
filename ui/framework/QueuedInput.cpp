#include "ui/framework/QueuedInput.h"

#include <windows.h>

namespace ui {
namespace {

// The presses of each mouse button and its wheels, in the client and the
// non-client area.
constexpr UINT kMousePresses[] = {
    WM_LBUTTONDOWN,   WM_LBUTTONDBLCLK,   WM_RBUTTONDOWN,   WM_RBUTTONDBLCLK,
    WM_MBUTTONDOWN,   WM_MBUTTONDBLCLK,   WM_XBUTTONDOWN,   WM_XBUTTONDBLCLK,
    WM_MOUSEWHEEL,    WM_MOUSEHWHEEL,     WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK,
    WM_NCRBUTTONDOWN, WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDOWN, WM_NCMBUTTONDBLCLK,
    WM_NCXBUTTONDOWN, WM_NCXBUTTONDBLCLK,
};

// Removes the input messages from `first` to `last`; PM_QS_INPUT leaves
// posted ones alone.
void Drop(UINT first, UINT last) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, first, last, PM_REMOVE | PM_QS_INPUT)) {
    }
}

}  // namespace

void DropQueuedPresses() noexcept {
    Drop(WM_KEYFIRST, WM_KEYLAST);
    for (UINT press : kMousePresses) Drop(press, press);
}

}  // namespace ui
