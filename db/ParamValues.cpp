/*
 * Converts parameter texts to a flag or a number, trimming them first. Both number readers share
 * Parse, which accepts a text only as a whole and otherwise raises the conversion error.
 */
#include "db/ParamValues.h"

#include <charconv>
#include <string>

#include "base/Exception.h"
#include "base/Text.h"

namespace db {
namespace {

[[noreturn]] void RaiseNotInteger(const std::string& value) {
    throw EConvertError(text::Format("'%s' is not a valid integer value", {value}));
}

template <typename Int>
Int Parse(const std::string& value, std::string_view digits, int base) {
    Int result{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result, base);
    // from_chars stops at the first character it cannot use, so "12a" is caught by `end` falling
    // short; a number too large for Int is caught by `ec`.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        RaiseNotInteger(value);
    return result;
}

}  // namespace

bool ParamIsTrue(std::string_view value) {
    return text::SameText(text::Trim(value), "TRUE");
}

int32_t ParamToInt(std::string_view value) {
    std::string trimmed = text::Trim(value);
    std::string_view digits = trimmed;
    // from_chars takes a minus sign but no plus sign.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // With the plus removed, "+-5" would otherwise be read as -5.
        if (!digits.empty() && digits.front() == '-') RaiseNotInteger(trimmed);
    }
    return Parse<int32_t>(trimmed, digits, 10);
}

uint32_t ParamHexToInt(std::string_view value) {
    std::string trimmed = text::Trim(value);
    if (trimmed.empty()) return 0;
    if (trimmed.front() == '-' || trimmed.front() == '+') RaiseNotInteger(trimmed);
    // "FF" gives 255; "0x1F" is refused, because from_chars takes no prefix and stops at the "x".
    return Parse<uint32_t>(trimmed, trimmed, 16);
}

}  // namespace db
