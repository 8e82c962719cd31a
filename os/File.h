// Plain file access by an 8-bit path (the ANSI code page on Windows).
#pragma once

#include <optional>
#include <string>

namespace os {

// True when `path` names an existing file (not a folder).
bool FileExists(const std::string& path);

// The whole content of the file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace os
