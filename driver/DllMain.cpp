// The driver library is loaded and freed again with every connection object
// of a host process (once per dialog run).
//
// x86_64: the C++ runtime linked into it holds memory of its own (the
// emergency pool for exceptions) that nothing gives back when the library is
// freed, so each run left about 70 KB behind. It is released here when the
// library is freed; at process exit (reserved != null) the system takes
// everything anyway.
//
// i686: the runtime's thread support there also creates two kernel objects
// that are never closed when the library is freed. Loading it afresh each run
// would leak them every time, so the library pins itself on its first load
// and stays in the process from then on (a reload is then only a reference).
#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;  // libstdc++: releases the runtime's own reserves
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
#if defined(__i386__)
    if (reason == DLL_PROCESS_ATTACH) {
        HMODULE self;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(instance), &self);
    }
#else
    (void)instance;
#endif
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) __gnu_cxx::__freeres();
    return TRUE;
}
