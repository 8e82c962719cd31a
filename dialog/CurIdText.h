// Storage for the current head code as the host reads it: a zero-terminated
// 8-bit text of at most 20 bytes (the size of HEAD_NO) at a fixed address,
// so the address handed to the host never changes while the module is loaded.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace dialog {

class CurIdText {
public:
    static constexpr size_t kMaxBytes = 20;

    // Copies `code` as it is, cut to kMaxBytes (a head code read from its
    // field never exceeds that size).
    void Assign(std::string_view code) {
        const size_t n = std::min(code.size(), kMaxBytes);
        std::copy_n(code.data(), n, text_.begin());
        text_[n] = '\0';
    }
    void Clear() { text_[0] = '\0'; }
    const char* c_str() const { return text_.data(); }

private:
    std::array<char, kMaxBytes + 1> text_{};
};

}  // namespace dialog
