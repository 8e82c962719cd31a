/* Calls Velmora's ShowDlg and turns the structured exception it raises when
 * the dialog cannot be built into a result, the way a host written in C or
 * C++ with __try/__except would (MinGW's GCC has no __try, so this uses a
 * vectored handler that resumes the caller's saved context).
 * Plain C, usable from 32- and 64-bit hosts. */
#ifndef VELMORA_SHOWDLG_GUARD_H
#define VELMORA_SHOWDLG_GUARD_H

#include <stddef.h>
#include <stdint.h>

#include "plugin/VelmoraHost.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VelmoraCallResult {
    int failed;         /* 1 when ShowDlg raised VELMORA_EXCEPTION_CODE */
    int32_t value;      /* ShowDlg's result when it returned */
    char message[2048]; /* the failure's message, cut to fit */
    /* The message as raised (ExceptionInformation[0] and [1]): the module's
     * own text, still readable after the unwinding. */
    const char* raised_message;
    size_t raised_length;
} VelmoraCallResult;

/* Runs show_dlg() on the calling thread and fills *result. Returns
 * result->failed. Not re-entrant. */
int VelmoraCallShowDlg(VelmoraShowDlgFn show_dlg, VelmoraCallResult* result);

#ifdef __cplusplus
}
#endif

#endif
