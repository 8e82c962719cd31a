// Paths of the running process's main program: the host executable, never
// the file of the module (DLL) whose code asks.
#pragma once

#include <string>

namespace os {

// Full path of the host executable, in the ANSI code page on Windows.
std::string HostExecutablePath();

#ifdef _WIN32
// The same path in UTF-16, for texts shown in windows.
std::wstring HostExecutablePathWide();
#endif

// Its folder, without a trailing separator.
std::string HostExecutableFolder();

// Folder part of `path` (everything before the last separator), without the
// separator; empty when there is none. Double-byte characters whose trail
// byte looks like a backslash are not split on Windows.
std::string ExtractFileDir(const std::string& path);

// `folder`, the platform's separator, then `name`.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace os
