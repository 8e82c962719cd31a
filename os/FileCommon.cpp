/*
 * Reads a whole file in binary mode, so line ends and zero bytes arrive unchanged.
 */
#include <fstream>
#include <sstream>

#include "os/File.h"

namespace os {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    // An empty file sets failbit on `content` only, so it yields empty text, not nullopt.
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return content.str();
}

}  // namespace os
