/* gds32.dll for Wine: a Winelib library (an ELF file Wine loads as a DLL)
 * that exports the vendor client's isc_* entry points with the Windows
 * calling convention and forwards each call to the native libfbclient.so.2.
 * Test and demo infrastructure only: the driver and the module stay PE code.
 *
 * Both sides share every structure byte for byte, so nothing is copied or
 * converted but the message texts of fb_interpret (below). That holds
 * because every type that crosses has the same width in the Windows ABI and
 * the native one (Windows `long` is 32 bits, Linux x86_64 `long` is 64 bits,
 * so no `long` appears here):
 *   - status vector entries: intptr_t on both (Firebird 3's ISC_STATUS);
 *   - handles: 32-bit unsigned in 64-bit processes, pointers in 32-bit
 *     ones, on both; they only travel by address here;
 *   - XSQLDA/XSQLVAR: 16- and 32-bit integers and pointers, same layout;
 *   - the isc_start_multiple block: pointer, 32-bit length, pointer.
 * Nothing variadic is bridged: a variadic call cannot be forwarded across
 * the two calling conventions.
 *
 * The compiler does the convention change: the exports are WINAPI (Wine's
 * __stdcall: ms_abi on x86_64, stdcall on i386, and both realign the stack,
 * since Windows promises 4-byte alignment on i386 where native code expects
 * 16), the native pointers have the platform's own convention. */
#include <dlfcn.h>
#include <pthread.h>
#include <stdarg.h>
#include <string.h>
#include <windef.h>
#include <winbase.h>
#include <winnls.h>

#include "IscEntryPoints.h"

/* The native entry points, resolved once (the loaded library is the one
 * piece of state a DLL must keep per process). */
static struct {
#define NATIVE_POINTER(name, params, args) Status(*name) params;
    STATUS_FUNCTIONS(NATIVE_POINTER)
#undef NATIVE_POINTER
    int32_t (*isc_vax_integer)(const char* bytes, int16_t length);
    int32_t (*fb_interpret)(char* buffer, uint32_t size, const Status** status);
} native;

static pthread_once_t native_once = PTHREAD_ONCE_INIT;

static void LoadNative(void) {
    void* library = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
#define RESOLVE(name, params, args) *(void**)&native.name = dlsym(library, #name);
    STATUS_FUNCTIONS(RESOLVE)
    RESOLVE(isc_vax_integer, , )
    RESOLVE(fb_interpret, , )
#undef RESOLVE
}

/* isc_unavailable: what the caller sees when the native client is missing. */
static Status Unavailable(Status* status) {
    status[0] = 1;
    status[1] = 335544375;
    status[2] = 0;
    return status[1];
}

#define FORWARD(name, params, args)                                  \
    Status WINAPI name params {                                      \
        pthread_once(&native_once, LoadNative);                      \
        return native.name ? native.name args : Unavailable(status); \
    }
STATUS_FUNCTIONS(FORWARD)
#undef FORWARD

int32_t WINAPI isc_vax_integer(const char* bytes, int16_t length) {
    pthread_once(&native_once, LoadNative);
    return native.isc_vax_integer ? native.isc_vax_integer(bytes, length) : 0;
}

/* The native client writes the system's own words (why a file cannot be
 * opened, for instance) in the Unix locale's character set, the Windows
 * caller reads the ANSI code page: the text of `length` bytes in `buffer` is
 * converted in place. A text that is not valid in the Unix character set (the
 * caller's own ANSI bytes given back, such as a file name) stays as it is.
 * The result is never longer: every character outside ASCII takes at least
 * as many bytes in UTF-8 as in an ANSI code page. */
static int32_t UnixTextToAnsi(char* buffer, uint32_t size, int32_t length) {
    int32_t result = length;
    HANDLE heap = GetProcessHeap();
    WCHAR* wide = HeapAlloc(heap, 0, (SIZE_T)length * sizeof(WCHAR));
    char* ansi = HeapAlloc(heap, 0, (SIZE_T)length * 2);
    if (wide && ansi) {
        int chars =
            MultiByteToWideChar(CP_UNIXCP, MB_ERR_INVALID_CHARS, buffer, length, wide, length);
        int bytes = chars > 0
                        ? WideCharToMultiByte(CP_ACP, 0, wide, chars, ansi, length * 2, NULL, NULL)
                        : 0;
        if (bytes > 0 && (uint32_t)bytes < size) {
            memcpy(buffer, ansi, (size_t)bytes);
            buffer[bytes] = '\0';
            result = bytes;
        }
    }
    HeapFree(heap, 0, ansi);
    HeapFree(heap, 0, wide);
    return result;
}

int32_t WINAPI fb_interpret(char* buffer, uint32_t size, const Status** status) {
    pthread_once(&native_once, LoadNative);
    if (!native.fb_interpret) return 0;
    int32_t length = native.fb_interpret(buffer, size, status);
    return length > 0 ? UnixTextToAnsi(buffer, size, length) : length;
}
