/*
 * Loads the module, looks up both exports by plain name and calls them between two stack readings,
 * so bytes lost or left by the calls show as a difference. The result is cleared first, so a
 * module that fails to load leaves every field zero. The module stays loaded until the returned
 * text has been copied.
 */
#include "tests/plugin/CallingConventionHost.h"

#include <string.h>
#include <windows.h>

typedef int(__stdcall* StdcallShowDlg)(void);
typedef const char*(__stdcall* StdcallGetCurID)(void);
typedef int(__cdecl* CdeclShowDlg)(void);
typedef const char*(__cdecl* CdeclGetCurID)(void);

/* The stack pointer of the caller's frame: a callee that popped or left
 * bytes on the stack would change it across the call. */
static __attribute__((noinline)) void* StackPointer(void) {
    /* If this were inlined it would give the caller's own frame address, which the calls between
       two readings do not move. */
    return __builtin_frame_address(0);
}

void HostCallVelmora(const wchar_t* dll_path, HostConvention convention, HostCallResult* result) {
    HMODULE module;
    FARPROC show_dlg, get_cur_id;
    const char* text = "";
    void* before;
    memset(result, 0, sizeof *result);
    module = LoadLibraryW(dll_path);
    if (!module) return;
    show_dlg = GetProcAddress(module, "ShowDlg");
    get_cur_id = GetProcAddress(module, "GetCurID");
    /* On i686 a decorated __stdcall name ends in @ and the argument bytes, here 0. */
    result->decorated_export = GetProcAddress(module, "_ShowDlg@0") != NULL ||
                               GetProcAddress(module, "ShowDlg@0") != NULL ||
                               GetProcAddress(module, "_GetCurID@0") != NULL;
    result->loaded = show_dlg && get_cur_id;
    if (result->loaded) {
        result->stack_kept = 1;
        before = StackPointer();
        if (convention == kHostStdcall) {
            result->cur_id_before = ((StdcallGetCurID)(void*)get_cur_id)()[0];
            result->value = ((StdcallShowDlg)(void*)show_dlg)();
            text = ((StdcallGetCurID)(void*)get_cur_id)();
        } else {
            result->cur_id_before = ((CdeclGetCurID)(void*)get_cur_id)()[0];
            result->value = ((CdeclShowDlg)(void*)show_dlg)();
            text = ((CdeclGetCurID)(void*)get_cur_id)();
        }
        result->stack_kept = StackPointer() == before;
        /* Copies at most 20 bytes; the 21st, cleared above, ends the string. */
        strncpy(result->cur_id, text, sizeof result->cur_id - 1);
    }
    FreeLibrary(module);
}
