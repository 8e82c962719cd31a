// Reading the clipboard's text. The clipboard is open and its memory locked
// only while the text is copied, and both are given back however the copy
// ends (a failed allocation included): an open clipboard would lock every
// other program out of it.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

// The clipboard's Unicode text, empty when it holds none or is busy.
// `owner`: the window that opens it.
std::wstring ClipboardText(HWND owner);

}  // namespace ui
