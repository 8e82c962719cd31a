/* A library that carries the driver's entry function but is not a driver
 * of this interface: what it hands out depends on the client library name
 * it is given ("wrong-magic", "wrong-version", "no-table"). */
#include <stddef.h>
#include <string.h>

#include "driver/dbx_driver.h"

#if defined(_WIN32)
#define FAKE_EXPORT
#else
#define FAKE_EXPORT __attribute__((visibility("default")))
#endif

static dbx_driver wrong_magic = {0x12345678u, DBX_INTERFACE_VERSION, NULL};
static dbx_driver wrong_version = {DBX_MAGIC, DBX_INTERFACE_VERSION + 1, NULL};
static dbx_driver no_table = {DBX_MAGIC, DBX_INTERFACE_VERSION, NULL};

FAKE_EXPORT dbx_status DBX_CALL getSQLDriverINTERBASE(const char* vendor_lib,
                                                      const char* error_resource_file,
                                                      dbx_driver** out_driver) {
    (void)error_resource_file;
    if (strcmp(vendor_lib, "wrong-version") == 0) {
        *out_driver = &wrong_version;
    } else if (strcmp(vendor_lib, "no-table") == 0) {
        *out_driver = &no_table;
    } else {
        *out_driver = &wrong_magic;
    }
    return DBX_OK;
}
