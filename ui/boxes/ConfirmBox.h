// A small confirmation box of our own, built from standard child controls
// (a question icon, a static text, the push buttons "OK" and "Cancel") so
// screen readers can read it and the keyboard works as in any Windows box.
// Its texts are English whatever the user's language: the caption
// "Confirm" and the buttons are the module's own, not the system's. It is
// laid out at its owner's DPI, as the owner is.
//
// Modal: while it runs the thread's other windows, `owner` among them, are
// disabled; the focus is given back after.
// "OK" is the default button (Enter); "Cancel" also takes Escape and the
// box's close button. Enter presses the button that has the focus.
#pragma once

#include <windows.h>

#include <string_view>

namespace ui {

// True when the user answers OK.
bool ConfirmBox(HWND owner, std::wstring_view text);

inline bool ConfirmDelete(HWND owner) {
    return ConfirmBox(owner, L"Delete record?");
}

// The box's window class, for finding it (FindWindowW(kConfirmBoxClass, ...)).
inline constexpr wchar_t kConfirmBoxClass[] = L"VelmoraConfirmBox";

}  // namespace ui
