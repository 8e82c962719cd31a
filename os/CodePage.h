// Conversions between the system's ANSI code page (950, Big5, on the users'
// machines), UTF-8 (our source files) and UTF-16 (the windows).
//
// Data stays in the ANSI code page from the database to the fields and back;
// only the edges convert. Field sizes are byte counts of ANSI text.
#pragma once

#include <string>
#include <string_view>

namespace os {

// Windows' "use Unicode UTF-8 for worldwide language support" sets this one.
inline constexpr unsigned kUtf8CodePage = 65001;

// The system's ANSI code page (natively: 950).
unsigned AnsiCodePage();

// True when `byte` begins a double-byte character in the ANSI code page.
bool IsLeadByte(unsigned char byte);

// The longest prefix of `text` of at most `max_bytes` bytes that does not end
// inside a character of the ANSI code page.
std::string_view TruncateAnsi(std::string_view text, size_t max_bytes);

// The same rules for a code page given (the ANSI ones pass the system's):
// the byte-size cut (UTF-8: its own sequences; otherwise its double-byte
// lead bytes), and the double-byte lead bytes of `code_page`.
std::string_view TruncateText(unsigned code_page, std::string_view text, size_t max_bytes);
bool IsLeadByteOf(unsigned code_page, unsigned char byte);

// UTF-8 (texts written in our sources) to the ANSI code page and back.
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

#ifdef _WIN32
std::wstring AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
// Whether the ANSI code page holds every character of `wide` as itself:
// converted with no default character and no best-fit look-alike (ß as s)
// in its place, so the text reads back unchanged.
bool AnsiHolds(std::wstring_view wide);
// The same for one UTF-16 unit as it is typed: a surrogate half comes on
// its own, and is held when the code page holds the pairs it is part of.
bool AnsiHoldsUnit(wchar_t unit);
// The same for a code page given.
bool CodePageHolds(unsigned code_page, std::wstring_view wide);
bool CodePageHoldsUnit(unsigned code_page, wchar_t unit);
#endif

}  // namespace os
