/*
 * Finds the executable through the /proc/self/exe link and splits paths at '/' bytes.
 */
#include "os/ModulePath.h"

#include <unistd.h>

#include <vector>

namespace os {

std::string HostExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink adds no terminating zero and cuts silently, so a full buffer is treated as cut
        // and doubled.
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::string ExtractFileDir(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // "/app" gives "/", while "/opt/app" gives "/opt".
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace os
