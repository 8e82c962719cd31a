// The error display's text rules, one row per case: the portable rules
// (ErrorTextTest) and the display on real windows (ErrorDisplayTest) read
// the same rows.
#pragma once

namespace velmora::test {

// A failure's message and the text the display shows for it.
struct MessageCase {
    const char* message;
    const char* shown;
};

inline constexpr MessageCase kAddsAFullStop{"Head missing", "Head missing."};
inline constexpr MessageCase kEndsInAFullStop{"Done.", "Done."};       // the full stop: not above
inline constexpr MessageCase kEndsBelowTheFullStop{"Wait!", "Wait!"};  // '!' is below '.'

inline constexpr MessageCase kMessageCases[] = {
    kAddsAFullStop,
    kEndsInAFullStop,
    kEndsBelowTheFullStop,
    {"a-", "a-"},   // '-' is 0x2D, just below
    {"a/", "a/."},  // '/' is 0x2F, just above
    {"Field 'x' must have a value", "Field 'x' must have a value."},
    {"count 1", "count 1."},
    {"ends in blank ", "ends in blank "},
    {"", ""},
    {"\xa7\xc7", "\xa7\xc7."},  // Big5 text ends in a double-byte character
    {"\xa7\x40", "\xa7\x40."},  // a trail byte in the ASCII range
};

// An executable's path, its base name, and the title the display gives it
// (every character after the first in lower case).
struct ExecutableCase {
    const wchar_t* path;
    const wchar_t* base;
    const wchar_t* title;
};

inline constexpr ExecutableCase kExecutableCases[] = {
    {L"C:\\Program Files\\Orvalis\\HOSTAPP.EXE", L"HOSTAPP", L"Hostapp"},
    {L"C:\\apps\\hostApp.exe", L"hostApp", L"hostapp"},  // the first character stays as it is
    {L"C:\\apps.v2\\My.Host.exe", L"My", L"My"},         // dots in folders do not count
    {L"D:ERP.EXE", L"ERP", L"Erp"},                      // a drive-relative path
    {L"Z:/opt/host/erp.exe", L"erp", L"erp"},
    {L"host", L"host", L"host"},
    {L"C:\\apps\\ÉCOLE.EXE", L"ÉCOLE", L"École"},  // the system's case rules, not ASCII only
    {L"C:\\apps\\側賣ABC.EXE", L"側賣ABC", L"側賣abc"},
    {L"C:\\apps\\.hidden.exe", L"", L""},
    {L"C:\\apps\\.hidden", L"", L""},
};

}  // namespace velmora::test
