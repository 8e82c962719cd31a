/* A 32-bit host written in plain C, as many host applications are. It loads
 * Velmora.dll from its own folder (the installation that run-host32.sh
 * prepared), declares the two exports once as __stdcall and once as __cdecl
 * and calls them both ways: they take no arguments, so the callee pops
 * nothing and either convention leaves the stack as it was.
 *
 *   host32_test.exe CODE
 * CODE is the head that Velmora.ini names; it has lines, so after a dialog
 * run GetCurID must return it. Prints one line per check; exits 0 when all
 * passed. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "host/ShowDlgGuard.h"

typedef int32_t(__stdcall* StdcallShowDlg)(void);
typedef const char*(__stdcall* StdcallGetCurID)(void);
typedef int32_t(__cdecl* CdeclShowDlg)(void);
typedef const char*(__cdecl* CdeclGetCurID)(void);

enum { kCalls = 1000, kCloseTickMs = 200, kWatchdogMs = 90000 };

static int failures;

static void Check(int ok, const char* what) {
    printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    fflush(stdout);
    if (!ok) ++failures;
}

/* The stack pointer as a callee sees it: the address of a local of a
 * function that is never inlined. A call that left the stack unbalanced
 * moves it. */
static __attribute__((noinline)) uintptr_t StackMark(void) {
    volatile char mark = 0;
    return (uintptr_t)&mark;
}

/* ---- closing the dialog ---------------------------------------------------
 * A thread timer, dispatched by the dialog's modal loop, posts WM_CLOSE to
 * the first visible top-level window of this thread: the dialog (the host
 * has no window of its own). */

static volatile LONG close_posted;

static BOOL CALLBACK CloseIfShown(HWND window, LPARAM unused) {
    (void)unused;
    if (!IsWindowVisible(window)) return TRUE;
    PostMessageW(window, WM_CLOSE, 0, 0);
    close_posted = 1;
    return FALSE;
}

static VOID CALLBACK OnCloseTick(HWND window, UINT message, UINT_PTR id, DWORD time) {
    (void)window, (void)message, (void)id, (void)time;
    if (!close_posted) EnumThreadWindows(GetCurrentThreadId(), CloseIfShown, 0);
}

/* A dialog that never closes fails the run instead of hanging it. */
static DWORD WINAPI Watchdog(LPVOID unused) {
    (void)unused;
    Sleep(kWatchdogMs);
    printf("FAILED: the dialog was still open after %d s\n", kWatchdogMs / 1000);
    fflush(stdout);
    ExitProcess(3);
}

/* The guard calls a __stdcall function; this one makes the __cdecl call. */
static CdeclShowDlg cdecl_show_dlg;
static int32_t __stdcall ShowDlgThroughCdecl(void) {
    return cdecl_show_dlg();
}

/* One dialog run through `show_dlg`, closed by the timer. */
static void RunDialog(VelmoraShowDlgFn show_dlg, const char* how) {
    char what[128];
    VelmoraCallResult result;
    close_posted = 0;
    UINT_PTR timer = SetTimer(NULL, 0, kCloseTickMs, OnCloseTick);
    uintptr_t before = StackMark();
    VelmoraCallShowDlg(show_dlg, &result);
    uintptr_t after = StackMark();
    KillTimer(NULL, timer);
    if (result.failed) printf("ShowDlg raised: %s\n", result.message);
    snprintf(what, sizeof what, "ShowDlg as %s ran the dialog, closed, returned 0", how);
    Check(!result.failed && close_posted && result.value == 0, what);
    snprintf(what, sizeof what, "ShowDlg as %s left the stack pointer as it was", how);
    Check(before == after, what);
}

/* `kCalls` calls of both declarations; each must return `expected` (the
 * text's address never changes) and keep the stack pointer. */
static void CheckCurID(StdcallGetCurID by_stdcall, CdeclGetCurID by_cdecl, const char* code,
                       const char* when) {
    char what[160];
    const char* first = by_stdcall();
    snprintf(what, sizeof what, "GetCurID %s is \"%s\"", when, code);
    Check(first != NULL && strcmp(first, code) == 0, what);
    if (first) printf("  GetCurID returned \"%s\"\n", first);

    int same = 1, balanced = 1;
    uintptr_t mark = StackMark();
    for (int i = 0; i < kCalls; ++i) {
        if (by_stdcall() != first) same = 0;
        if (StackMark() != mark) balanced = 0;
        if (by_cdecl() != first) same = 0;
        if (StackMark() != mark) balanced = 0;
    }
    snprintf(what, sizeof what, "%d calls %s as __stdcall and as __cdecl return the same text",
             kCalls, when);
    Check(same, what);
    snprintf(what, sizeof what, "%d calls %s as __stdcall and as __cdecl keep the stack pointer",
             kCalls, when);
    Check(balanced, what);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s CODE\n", argv[0]);
        return 2;
    }
    const char* code = argv[1];
    CloseHandle(CreateThread(NULL, 0, Watchdog, NULL, 0, NULL));

    /* Beside this program, as an installation keeps it. */
    HMODULE velmora = LoadLibraryA("Velmora.dll");
    Check(velmora != NULL, "Velmora.dll loads");
    if (!velmora) return 1;
    FARPROC show_dlg = GetProcAddress(velmora, "ShowDlg");
    FARPROC get_cur_id = GetProcAddress(velmora, "GetCurID");
    Check(show_dlg != NULL && get_cur_id != NULL, "ShowDlg and GetCurID are exported undecorated");
    Check(GetProcAddress(velmora, "_ShowDlg@0") == NULL &&
              GetProcAddress(velmora, "ShowDlg@0") == NULL,
          "no decorated name is exported");
    if (!show_dlg || !get_cur_id) return 1;

    StdcallShowDlg stdcall_show_dlg = (StdcallShowDlg)(void (*)(void))show_dlg;
    cdecl_show_dlg = (CdeclShowDlg)(void (*)(void))show_dlg;
    StdcallGetCurID stdcall_cur_id = (StdcallGetCurID)(void (*)(void))get_cur_id;
    CdeclGetCurID cdecl_cur_id = (CdeclGetCurID)(void (*)(void))get_cur_id;

    CheckCurID(stdcall_cur_id, cdecl_cur_id, "", "before any run");
    RunDialog(stdcall_show_dlg, "__stdcall");
    CheckCurID(stdcall_cur_id, cdecl_cur_id, code, "after a __stdcall run");
    RunDialog(ShowDlgThroughCdecl, "__cdecl");
    CheckCurID(stdcall_cur_id, cdecl_cur_id, code, "after a __cdecl run");

    FreeLibrary(velmora);
    printf("%s\n", failures ? "host32: FAILED" : "host32: all passed");
    return failures ? 1 : 0;
}
