// A column value in its wire form as text: numbers in decimal with a point,
// dates as YYYY-MM-DD, times as HH:MM:SS.ffff, strings as their bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "driver/isc/isc_api.h"

namespace dbx {

// A string column's bytes where the fetch left them (valid until the next
// fetch); nullopt for another type, whose text must be made (ValueText).
std::optional<std::string_view> TextInPlace(const isc::XSQLVAR& var, bool trim_char);

// False for a type that has no text form here (BLOB, ARRAY).
bool ValueText(const isc::XSQLVAR& var, bool trim_char, std::string& text);

}  // namespace dbx
