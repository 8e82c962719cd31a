// Small text helpers shared by every layer. All work on 8-bit text.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Removes blanks and control characters (<= ' ') from both ends.
std::string Trim(std::string_view s);

// ASCII letters compared without regard to case; other bytes exactly.
bool SameText(std::string_view a, std::string_view b);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// Replaces each "%s" of `pattern`, in order, with the next argument.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace text
