/*
 * Both conversions are identities here: the path goes back as it came.
 */
#include "tests/support/TestFolder.h"

namespace velmora::test {

std::string UnixPathOf(const std::string& path) {
    return path;
}

std::string LocalPathOf(const std::string& unix_path) {
    return unix_path;
}

}  // namespace velmora::test
