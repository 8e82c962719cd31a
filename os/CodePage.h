// Conversions between the system's ANSI code page (950, Big5, on the users'
// machines), UTF-8 (our source files) and UTF-16 (the windows).
//
// Data stays in the ANSI code page from the database to the fields and back;
// only the edges convert. Field sizes are byte counts of ANSI text.
#pragma once

#include <string>
#include <string_view>

namespace os {

// True when `byte` begins a double-byte character in the ANSI code page.
bool IsLeadByte(unsigned char byte);

// The longest prefix of `text` of at most `max_bytes` bytes that does not end
// inside a double-byte character.
std::string_view TruncateAnsi(std::string_view text, size_t max_bytes);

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
#endif

}  // namespace os
