// A window's text as GetWindowText reads it, for the window tests.
#pragma once

#include <windows.h>

#include <string>

namespace velmora::test {

inline std::wstring Text(HWND window) {
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

}  // namespace velmora::test
