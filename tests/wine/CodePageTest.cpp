// The users' systems run with ANSI code page 950 (Big5); the test bed must
// too, or every text conversion test would pass for the wrong reason.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

TEST(WineBed, AnsiCodePageIsBig5) {
    EXPECT_EQ(GetACP(), 950u);
}

TEST(WineBed, Big5BytesConvertToTheirCharacters) {
    // "側賣" in Big5, and the same characters in UTF-16.
    const std::string big5 = "\xB0\xBC\xBD\xE6";
    const std::wstring expected = L"\u5074\u8CE3";
    wchar_t wide[8] = {};
    const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, big5.data(),
                                      static_cast<int>(big5.size()), wide, 8);
    EXPECT_EQ(std::wstring(wide, n), expected);
}

}  // namespace
