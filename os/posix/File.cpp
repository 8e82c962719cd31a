/*
 * Asks stat, which follows symbolic links; whatever is not a directory counts as a file.
 */
#include "os/File.h"

#include <sys/stat.h>

namespace os {

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace os
