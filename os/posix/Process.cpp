/*
 * Returns getpid's signed process id as an unsigned 32-bit number.
 */
#include "os/Process.h"

#include <unistd.h>

namespace os {

uint32_t CurrentProcessId() {
    return static_cast<uint32_t>(getpid());
}

}  // namespace os
