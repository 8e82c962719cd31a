/*
 * Converts text between the ANSI code page, UTF-8 and UTF-16, and tells whether a code page can
 * hold given text. Conversions between two 8-bit encodings go through UTF-16. The converters may
 * substitute characters the target lacks without reporting it, so a caller that must not lose any
 * asks AnsiHolds or CodePageHolds first.
 */
#include "os/CodePage.h"

#include <windows.h>

namespace os {
namespace {

std::wstring ToWide(UINT code_page, std::string_view text) {
    // The system call fails on a zero size, so empty text is answered here.
    if (text.empty()) return {};
    // Measures first, then converts into exactly that size; as the input size is explicit, no
    // terminating zero is counted.
    int length = MultiByteToWideChar(code_page, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string FromWide(UINT code_page, std::wstring_view wide) {
    if (wide.empty()) return {};
    int length = WideCharToMultiByte(code_page, 0, wide.data(), int(wide.size()), nullptr, 0,
                                     nullptr, nullptr);
    std::string text(length, '\0');
    WideCharToMultiByte(code_page, 0, wide.data(), int(wide.size()), text.data(), length, nullptr,
                        nullptr);
    return text;
}

}  // namespace

unsigned AnsiCodePage() {
    return GetACP();
}

bool IsLeadByteOf(unsigned code_page, unsigned char byte) {
    return IsDBCSLeadByteEx(code_page, byte) != FALSE;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    return FromWide(CP_ACP, ToWide(CP_UTF8, utf8));
}
std::string AnsiToUtf8(std::string_view ansi) {
    return FromWide(CP_UTF8, ToWide(CP_ACP, ansi));
}
std::wstring AnsiToWide(std::string_view ansi) {
    return ToWide(CP_ACP, ansi);
}
std::string WideToAnsi(std::wstring_view wide) {
    return FromWide(CP_ACP, wide);
}
std::wstring Utf8ToWide(std::string_view utf8) {
    return ToWide(CP_UTF8, utf8);
}
std::string WideToUtf8(std::wstring_view wide) {
    return FromWide(CP_UTF8, wide);
}

bool AnsiHolds(std::wstring_view wide) {
    // Passes the page's real number, not CP_ACP, so an ANSI code page of UTF-8 takes that branch
    // in CodePageHolds.
    return CodePageHolds(AnsiCodePage(), wide);
}

bool CodePageHolds(unsigned code_page, std::wstring_view wide) {
    if (wide.empty()) return true;
    // UTF-8 holds every character; Windows refuses a default character and
    // any flag but this one for it, and a lone surrogate is no character.
    if (code_page == CP_UTF8)
        return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), int(wide.size()),
                                   nullptr, 0, nullptr, nullptr) > 0;
    BOOL used_default = FALSE;
    // Without best fit, a lookalike counts as missing and sets used_default; a length of 0 is a
    // failed call.
    const int length = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(),
                                           int(wide.size()), nullptr, 0, nullptr, &used_default);
    return length > 0 && !used_default;
}

bool AnsiHoldsUnit(wchar_t unit) {
    return CodePageHoldsUnit(AnsiCodePage(), unit);
}

// A code page holds all supplementary characters or none of them, so one
// pair stands for all.
bool CodePageHoldsUnit(unsigned code_page, wchar_t unit) {
    constexpr wchar_t kFirstHigh = 0xD800, kFirstLow = 0xDC00, kAfterLow = 0xE000;
    // Half a pair is tested with a partner: 0xD83D as D83D DC00, 0xDE00 as D800 DE00.
    if (unit >= kFirstHigh && unit < kFirstLow)
        return CodePageHolds(code_page, std::wstring{unit, kFirstLow});
    if (unit >= kFirstLow && unit < kAfterLow)
        return CodePageHolds(code_page, std::wstring{kFirstHigh, unit});
    return CodePageHolds(code_page, std::wstring_view(&unit, 1));
}

}  // namespace os
