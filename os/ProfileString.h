// The Windows profile (INI) reader for settings files in the Windows format:
// case-insensitive section and key names, the value trimmed and stripped of
// one pair of enclosing quotes, at most 2047 characters, empty text for a
// missing file, section or key. Win32 only: these are the system's rules, so
// the system reads the file. The file is in the ANSI code page, unless it
// begins with the UTF-8 mark: it is then UTF-8, and a value the ANSI code page
// cannot hold throws Exception.
#pragma once

#ifdef _WIN32

#include <string>

namespace os {

std::string ReadProfileString(const std::string& file, const std::string& section,
                              const std::string& key);

}  // namespace os

#endif
