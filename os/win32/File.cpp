/*
 * Reads the attributes without opening the file; a failed query counts as no file.
 */
#include "os/File.h"

#include <windows.h>

namespace os {

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace os
