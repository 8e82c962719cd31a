/* What a host program needs to call Velmora.dll. Plain C.
 *
 *   ShowDlg   runs the maintenance dialog once; returns -1 when it ended with
 *             the OK result, else 0 (every way out of the dialog gives 0).
 *   GetCurID  the address of the zero-terminated current head code (empty
 *             text before the first run, or when the last run's head had no
 *             lines). Valid until the next ShowDlg closes or the module is
 *             unloaded; never null; the host neither writes nor frees it.
 *
 * A quit request (WM_QUIT) that reaches the calling thread while the dialog
 * runs ends it: ShowDlg returns 0, CurID keeps its value, and the quit
 * request is posted again once the dialog is gone, for the host's own loop.
 *
 * Neither takes an argument, so the host's calling convention does not
 * matter (both are __stdcall and exported undecorated on either
 * architecture).
 *
 * When the dialog cannot be built (the database cannot be reached, the heads
 * cannot be read, the skin is damaged...), ShowDlg returns no value: it raises
 * a Win32 structured exception with the code VELMORA_EXCEPTION_CODE, not
 * continuable (EXCEPTION_NONCONTINUABLE),
 * and two arguments: ExceptionInformation[0] is the address of the
 * zero-terminated message (8-bit text in the ANSI code page) and
 * ExceptionInformation[1] its length in bytes. The message belongs to the
 * module (one per thread): it stays valid until the next ShowDlg on that
 * thread or until the module is unloaded, so it may be read in the filter or
 * in the handler, after the unwinding. No dialog was shown, the
 * module displays nothing, CurID is unchanged and everything the run built is
 * already freed, so the host may continue after handling the exception.
 */
#ifndef VELMORA_HOST_H
#define VELMORA_HOST_H

#include <stdint.h>

#define VELMORA_EXCEPTION_CODE 0xE056454Cu /* customer bit + "VEL" */
#define VELMORA_EXCEPTION_ARGS 2

typedef int32_t(__stdcall* VelmoraShowDlgFn)(void);
typedef const char*(__stdcall* VelmoraGetCurIDFn)(void);

/* A host linked against an import library (sdk/lib of the package:
 * libVelmora.dll.a for MinGW, Velmora.lib for Microsoft's linker) instead of
 * calling LoadLibrary and GetProcAddress defines VELMORA_IMPORTS before it
 * includes this file. */
#ifdef VELMORA_IMPORTS
#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) int32_t __stdcall ShowDlg(void);
__declspec(dllimport) const char* __stdcall GetCurID(void);
#ifdef __cplusplus
}
#endif
#endif

#endif
