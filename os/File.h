// Plain file access by an 8-bit path (the ANSI code page on Windows).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// True when `path` names an existing file (not a folder).
bool FileExists(const std::string& path);

// The whole content of the file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Appends `text` to the file, made when missing. A file that would grow past
// `limit` bytes is emptied first: it starts over. Other processes may append
// to the same file meanwhile, read it or remove it. False when it cannot be
// written.
bool AppendWithinLimit(const std::string& path, std::string_view text, uint64_t limit);

}  // namespace os
