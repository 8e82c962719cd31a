#include "os/CodePage.h"

namespace os {
namespace {

// The bytes of the character that `lead` begins in `code_page`.
size_t CharacterBytes(unsigned code_page, unsigned char lead) {
    if (code_page == kUtf8CodePage)
        return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return IsLeadByteOf(code_page, lead) ? 2 : 1;
}

}  // namespace

bool IsLeadByte(unsigned char byte) {
    return IsLeadByteOf(AnsiCodePage(), byte);
}

std::string_view TruncateAnsi(std::string_view text, size_t max_bytes) {
    return TruncateText(AnsiCodePage(), text, max_bytes);
}

std::string_view TruncateText(unsigned code_page, std::string_view text, size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    // Walk whole characters so a lead byte is never separated from its trail.
    size_t end = 0;
    while (end < max_bytes) {
        size_t width = CharacterBytes(code_page, static_cast<unsigned char>(text[end]));
        if (end + width > max_bytes) break;
        end += width;
    }
    return text.substr(0, end);
}

}  // namespace os
