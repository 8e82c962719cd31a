// The error display: a failure caught by the dialog's framework (a handler,
// a window procedure, the form's own steps) is shown in a message box with
// the stop icon and a single OK button, and the dialog goes on. A silent
// abort (EAbort) shows nothing.
//
//   text:  the message with the full-stop rule of ErrorMessageText
//   title: the host executable's base name, every character after the first
//          in lower case ("C:\\Apps\\HOST.EXE" gives "Host")
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

namespace ui {

// The title the box carries in this process, and the one it would carry
// for the executable `executable_path`.
std::wstring ErrorDisplayTitle();
std::wstring ErrorDisplayTitle(std::wstring_view executable_path);

// Shows `failure`, owned by the top-level window of `origin` when that one is
// visible, else modal to the whole thread. Never throws.
void ShowException(const std::exception& failure, HWND origin = nullptr) noexcept;

// Shows the exception being handled; call it inside a catch block.
void ShowCurrentException(HWND origin = nullptr) noexcept;

}  // namespace ui
