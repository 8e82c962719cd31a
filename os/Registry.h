// Reading string values of the current user's registry (Windows). Elsewhere
// there is no registry: every value reads as missing.
#pragma once

#include <optional>
#include <string>

#include "base/Exception.h"

namespace os {

// A registry value that exists but cannot be read as asked.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// The string value `value` of the key `key` (a path below
// HKEY_CURRENT_USER, e.g. "Software\\Borland\\DBExpress"), opened for
// reading only. Plain and expandable strings are returned exactly as stored,
// up to their first zero; nothing is expanded.
// Returns nullopt when the key cannot be opened or the value is missing.
// Throws ERegistryException "Invalid data type for '<value>'" when the value
// is not of a string type.
std::optional<std::string> ReadCurrentUserString(const std::string& key, const std::string& value);

}  // namespace os
