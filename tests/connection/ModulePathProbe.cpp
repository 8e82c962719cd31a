// A module loaded from a folder of its own, asking where the host executable
// is and where a connection created here looks for its files: the host's
// folder, never this module's.
#include <cstring>
#include <string>

#include "db/SQLConnection.h"
#include "os/ModulePath.h"
#include "tests/connection/TestExport.h"

namespace {
int CopyOut(const std::string& text, char* buffer, int capacity) {
    if (capacity <= 0) return -1;
    size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(text.size());
}
}  // namespace

extern "C" {
TEST_EXPORT int ProbeHostFolder(char* buffer, int capacity) {
    return CopyOut(os::HostExecutableFolder(), buffer, capacity);
}

TEST_EXPORT int ProbeConnectionFile(char* buffer, int capacity) {
    return CopyOut(db::TSQLConnection().ConnectionRegistryFile(), buffer, capacity);
}
}
