#include "os/CodePage.h"

namespace os {

std::string_view TruncateAnsi(std::string_view text, size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    // Walk whole characters so a lead byte is never separated from its trail.
    size_t end = 0;
    while (end < max_bytes) {
        size_t width = IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + width > max_bytes) break;
        end += width;
    }
    return text.substr(0, end);
}

}  // namespace os
