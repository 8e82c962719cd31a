// For the window tests' own message loops: the queue dispatched in one go.
#pragma once

#include <windows.h>

namespace velmora::test {

// Dispatches the messages waiting in this thread's queue, none more.
inline void DispatchPending() {
    for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace velmora::test
