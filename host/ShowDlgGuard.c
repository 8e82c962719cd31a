#include "host/ShowDlgGuard.h"

#include <setjmp.h>
#include <string.h>
#include <windows.h>

/* The one call in progress. A vectored handler has no user argument, so the
 * handler finds the call's state here. */
static struct {
    jmp_buf resume;
    volatile LONG armed;
    VelmoraCallResult* volatile result;
    VelmoraShowDlgFn volatile show_dlg;
} g_call;

static LONG CALLBACK OnException(PEXCEPTION_POINTERS info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (!g_call.armed || record->ExceptionCode != VELMORA_EXCEPTION_CODE ||
        record->NumberParameters < VELMORA_EXCEPTION_ARGS)
        return EXCEPTION_CONTINUE_SEARCH;
    size_t length = (size_t)record->ExceptionInformation[1];
    g_call.result->raised_message = (const char*)record->ExceptionInformation[0];
    g_call.result->raised_length = length;
    if (length >= sizeof g_call.result->message) length = sizeof g_call.result->message - 1;
    /* Copied before leaving, as a filter would. */
    memcpy(g_call.result->message, (const char*)record->ExceptionInformation[0], length);
    g_call.result->message[length] = '\0';
    g_call.armed = 0;
    /* The runtime's longjmp unwinds the frames in between, as __except
     * would after its filter accepted the exception. */
    longjmp(g_call.resume, 1);
}

int VelmoraCallShowDlg(VelmoraShowDlgFn show_dlg, VelmoraCallResult* result) {
    memset(result, 0, sizeof *result);
    g_call.result = result;
    g_call.show_dlg = show_dlg;
    PVOID handler = AddVectoredExceptionHandler(1, OnException);
    g_call.armed = 1;
    if (setjmp(g_call.resume) == 0) {
        g_call.result->value = g_call.show_dlg();
        g_call.armed = 0;
    } else {
        g_call.result->failed = 1;
    }
    RemoveVectoredExceptionHandler(handler);
    return g_call.result->failed;
}
