// The texts of the error display, built without Windows so they can be
// checked anywhere.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The failure's message (8-bit ANSI text) as the box shows it: a full stop
// is added when the code of its last character is above that of the full
// stop. The last character of a double-byte text counts by its lead byte,
// which is always above it.
std::string ErrorMessageText(std::string_view message);

// The executable's file name without its folder and without everything from
// its first dot on: "C:\\Apps\\HOST.EXE" gives "HOST". The display lowers
// every character after the first with the system's case rules.
std::wstring ExecutableBaseName(std::wstring_view path);

}  // namespace ui
