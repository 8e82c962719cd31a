/*
 * Ignores both arguments and does not throw for any of them.
 */
#include "os/Registry.h"

namespace os {

std::optional<std::string> ReadCurrentUserString(const std::string&, const std::string&) {
    return std::nullopt;
}

}  // namespace os
