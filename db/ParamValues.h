// How the connection reads its parameters' values.
#pragma once

#include <cstdint>
#include <string_view>

namespace db {

// On exactly when the trimmed value is "TRUE" in any letter case; anything
// else ("Yes", "1", empty) is off.
bool ParamIsTrue(std::string_view value);

// The trimmed value as a whole decimal number with an optional sign.
// Throws EConvertError "'<trimmed value>' is not a valid integer value".
int32_t ParamToInt(std::string_view value);

// The trimmed value as a hexadecimal number; 0 when it is empty.
// Throws EConvertError as ParamToInt does.
uint32_t ParamHexToInt(std::string_view value);

}  // namespace db
