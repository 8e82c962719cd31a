/*
 * Derives the folder from the executable's path; an empty path gives an empty folder.
 */
#include "os/ModulePath.h"

namespace os {

std::string HostExecutableFolder() {
    return ExtractFileDir(HostExecutablePath());
}

}  // namespace os
