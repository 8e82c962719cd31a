// The DPI a window is drawn at, as the system reports it, and the system
// font our boxes use, at a DPI.
#pragma once

#include <windows.h>

#include "ui/core/Dpi.h"
#include "ui/framework/Gdi.h"

namespace ui {

// GetDpiForWindow where user32 has it (Windows 10 from version 1607; it is
// looked up at run time, since older systems and some import libraries lack
// it), else the screen's LOGPIXELSY. A DPI-unaware process gets 96 either
// way and the system stretches its windows.
int WindowDpi(HWND hwnd);

inline Scale WindowScale(HWND hwnd) {
    return Scale(WindowDpi(hwnd));
}

// The system's message font (its message boxes' font), which the system
// gives for the screen's DPI, made for `scale`'s DPI. Empty when the system
// does not tell it.
Font MessageFont(const Scale& scale);

}  // namespace ui
