/*
 * Runs a shell command, waits for it to end and returns true only for exit status 0.
 */
#include <cstdlib>

#include "tests/support/FbServerInstance.h"

namespace velmora::test {

bool RunUnixCommand(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

}  // namespace velmora::test
