/*
 * Returns the calling process's id as the system gives it.
 */
#include "os/Process.h"

#include <windows.h>

namespace os {

uint32_t CurrentProcessId() {
    return GetCurrentProcessId();
}

}  // namespace os
