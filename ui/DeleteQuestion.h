// The delete confirmation the grid (Ctrl+Delete) and the navigator ask:
// "Delete record?", answered OK or Cancel. One place, so both controls ask
// the same box.
#pragma once

#include <windows.h>

namespace ui {

// True when the user chose OK. Escape, Cancel or closing the box: false.
bool AskDeleteRecord(HWND owner);

}  // namespace ui
