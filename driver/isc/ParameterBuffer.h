// A database or transaction parameter buffer: a version byte followed by
// tagged items. Text items carry a one-byte length, so a value longer than
// 255 bytes cannot be sent; Add refuses it instead of cutting it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace isc {

class ParameterBuffer {
public:
    explicit ParameterBuffer(char version) { bytes_.push_back(version); }

    void Add(char item) { bytes_.push_back(item); }

    // False when `value` is too long for the item's length byte.
    [[nodiscard]] bool Add(char item, std::string_view value) {
        if (value.size() > 255) return false;
        bytes_.push_back(item);
        bytes_.push_back(static_cast<char>(value.size()));
        bytes_.append(value);
        return true;
    }

    // A 4-byte little-endian number, as the client library reads them.
    void Add(char item, int32_t value) {
        bytes_.push_back(item);
        bytes_.push_back(4);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }

    const char* Data() const { return bytes_.data(); }
    int16_t Length() const { return static_cast<int16_t>(bytes_.size()); }

private:
    std::string bytes_;
};

}  // namespace isc
