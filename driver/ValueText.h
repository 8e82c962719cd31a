// A column value in its wire form as text: numbers in decimal with a point,
// dates as YYYY-MM-DD, times as HH:MM:SS.ffff, strings as their bytes.
#pragma once

#include <string>

#include "driver/isc/isc_api.h"

namespace dbx {

// False for a type that has no text form here (BLOB, ARRAY).
bool ValueText(const isc::XSQLVAR& var, bool trim_char, std::string& text);

}  // namespace dbx
