// The driver library is loaded and freed again with every connection object
// of a host process (once per dialog run). The C++ runtime linked into it
// holds memory of its own (the emergency pool for exceptions) that nothing
// gives back when the library is freed, so each run left about 70 KB
// behind. It is released here when the library is freed; at process exit
// (reserved != null) the system takes everything anyway.
#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;  // libstdc++: releases the runtime's own reserves
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) __gnu_cxx::__freeres();
    return TRUE;
}
