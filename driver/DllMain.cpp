// Its users keep the driver library loaded once loaded (the connection pins
// it): the C++ runtime linked into it creates per-thread objects (a thread
// handle, an event, semaphores) that are never closed when the library is
// freed, so every unload would leave them behind.
//
// Should a process free it all the same, the runtime's own reserves (the
// emergency pool for exceptions, about 70 KB) are given back here; at process
// exit (reserved != null) the system takes everything anyway.
#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;  // libstdc++: releases the runtime's own reserves
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) __gnu_cxx::__freeres();
    return TRUE;
}
