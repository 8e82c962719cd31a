/* A host written in plain C that calls Velmora.dll through function pointers
 * declared with one calling convention or the other. Both exports take no
 * argument, so either declaration works on i686 (and both are the same
 * convention on x86_64). */
#ifndef VELMORA_TEST_CALLING_CONVENTION_HOST_H
#define VELMORA_TEST_CALLING_CONVENTION_HOST_H

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum { kHostStdcall, kHostCdecl } HostConvention;

typedef struct HostCallResult {
    int loaded;           /* the module and both undecorated exports were found */
    int decorated_export; /* the module also exports a decorated name (it must not) */
    int cur_id_before;    /* the first byte GetCurID gave before ShowDlg */
    int value;            /* ShowDlg's result */
    int stack_kept;       /* the stack pointer was the same after each call */
    char cur_id[21];      /* GetCurID after ShowDlg */
} HostCallResult;

/* Loads `dll_path`, reads GetCurID, runs ShowDlg once, reads GetCurID again
 * and unloads the module; all through pointers of `convention`. */
void HostCallVelmora(const wchar_t* dll_path, HostConvention convention, HostCallResult* result);

#ifdef __cplusplus
}
#endif

#endif
