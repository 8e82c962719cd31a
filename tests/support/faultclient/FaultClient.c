/* A client library for tests that fails a chosen call. It exports the
 * client's entry points, forwards each to the real client library and,
 * once armed, answers the Nth call that returns a status, or the next
 * call of chosen entry points, with a chosen error code instead of making
 * it: the driver then meets a lost
 * connection, a lock conflict or a refusal exactly there. An installation
 * for a test names this library as its vendor library; the test loads it
 * too (the same module) to arm it through the fault_client_* functions.
 *
 * Cancelling (fb_cancel_operation) is forwarded but never failed: it comes from another thread and
 * reaches the server on a channel of its own. The loaded library and the arming are the state a
 * library must keep per process. */
#include <stdatomic.h>
#include <stddef.h>
#include <string.h>

#include "IscEntryPoints.h"

#ifdef _WIN32
#include <windows.h>
#define EXPORT __declspec(dllexport)
#define ISC_CALL WINAPI
#else
#include <dlfcn.h>
#define EXPORT __attribute__((visibility("default")))
#define ISC_CALL
#endif

static struct {
#define REAL_POINTER(name, params, args) Status(ISC_CALL* name) params;
    STATUS_FUNCTIONS(REAL_POINTER)
#undef REAL_POINTER
    int32_t(ISC_CALL* isc_vax_integer)(const char* bytes, int16_t length);
    int32_t(ISC_CALL* fb_interpret)(char* buffer, uint32_t size, const Status** status);
} real;

static atomic_long calls;        /* status calls since the last arming */
static atomic_long fail_at = -1; /* the call to fail, counted from 0; -1: none */
static atomic_long fail_code;
/* Calls armed by name, each failing at its next call, once: ",name,name,".
 * Armed while no call is under way; a failed name is blanked out. */
static char fail_names[256];

static void* Resolve(void* library, const char* name) {
#ifdef _WIN32
    return (void*)GetProcAddress((HMODULE)library, name);
#else
    return dlsym(library, name);
#endif
}

/* Loads the real client library; 0 when it cannot. Call before any other. */
EXPORT int fault_client_load(const char* real_library) {
#ifdef _WIN32
    void* library = (void*)LoadLibraryA(real_library);
#else
    void* library = dlopen(real_library, RTLD_NOW | RTLD_LOCAL);
#endif
    if (!library) return 0;
#define RESOLVE(name, params, args) *(void**)&real.name = Resolve(library, #name);
    STATUS_FUNCTIONS(RESOLVE)
    RESOLVE(isc_vax_integer, , )
    RESOLVE(fb_interpret, , )
#undef RESOLVE
    return 1;
}

/* From now on, status call number `call` (0 is the next one) fails with
 * `code`; a negative `call` fails none. Counting starts again either way. */
EXPORT void fault_client_arm(long call, long code) {
    atomic_store(&fail_at, -1);
    fail_names[0] = '\0';
    atomic_store(&calls, 0);
    atomic_store(&fail_code, code);
    atomic_store(&fail_at, call);
}

/* From now on, the next call of each entry point in `names` (a comma
 * separated list) fails with `code`, without being made: a commit and
 * then the rollback after it, for instance, each refused once. A list too
 * long to keep fails nothing and returns 0. */
EXPORT int fault_client_arm_names(const char* names, long code) {
    fault_client_arm(-1, code);
    if (strlen(names) + 3 > sizeof fail_names) return 0;
    strcpy(fail_names, ",");
    strcat(fail_names, names);
    strcat(fail_names, ",");
    return 1;
}

/* The status calls made since the last arming, the failed one included. */
EXPORT long fault_client_calls(void) {
    return atomic_load(&calls);
}

/* Whether this call is the one to fail. */
static int Due(void) {
    return atomic_fetch_add(&calls, 1) == atomic_load(&fail_at);
}

/* Whether `name` is armed by name; it is not any more once asked. */
static int DueByName(const char* name) {
    char key[64];
    if (!fail_names[0] || strlen(name) + 3 > sizeof key) return 0;
    strcpy(key, ",");
    strcat(key, name);
    strcat(key, ",");
    char* found = strstr(fail_names, key);
    if (!found) return 0;
    memset(found + 1, ' ', strlen(name)); /* keeps the commas of its neighbours */
    return 1;
}

static const long kUnavailable = 335544375; /* the client library is missing */

static Status Fail(Status* status, long code) {
    status[0] = 1; /* isc_arg_gds */
    status[1] = code;
    status[2] = 0; /* isc_arg_end */
    return status[1];
}

/* A call that gives something back (a statement, a transaction, the
 * attachment) is made before it fails: a server that cannot be reached has
 * freed what the attachment held, and a handle kept there would be this
 * library's doing, not the caller's. */
static int GivesBack(const char* name) {
    return strcmp(name, "isc_dsql_free_statement") == 0 ||
           strcmp(name, "isc_rollback_transaction") == 0 ||
           strcmp(name, "isc_detach_database") == 0;
}

#define FORWARD(name, params, args)                                                   \
    EXPORT Status ISC_CALL name params {                                              \
        if (DueByName(#name)) return Fail(status, atomic_load(&fail_code));           \
        const int fails = strcmp(#name, "fb_cancel_operation") != 0 && Due();         \
        if (fails && !GivesBack(#name)) return Fail(status, atomic_load(&fail_code)); \
        Status result = real.name ? real.name args : Fail(status, kUnavailable);      \
        return fails ? Fail(status, atomic_load(&fail_code)) : result;                \
    }
STATUS_FUNCTIONS(FORWARD)
#undef FORWARD

EXPORT int32_t ISC_CALL isc_vax_integer(const char* bytes, int16_t length) {
    return real.isc_vax_integer ? real.isc_vax_integer(bytes, length) : 0;
}

EXPORT int32_t ISC_CALL fb_interpret(char* buffer, uint32_t size, const Status** status) {
    return real.fb_interpret ? real.fb_interpret(buffer, size, status) : 0;
}
