// The connection options, as set before connecting, and how they are kept.
#pragma once

#include <cstdint>
#include <string>

#include "driver/dbx_driver.h"

namespace dbx {

struct Options {
    std::string host_name;
    std::string role_name;
    std::string server_charset;
    std::string server_port;
    std::string custom_string;
    bool wait_on_locks = true;
    bool commit_retain = false;
    bool auto_commit = false;  // the client's transactions commit each statement
    bool blocking_mode = true;
    bool os_authentication = false;
    bool multiple_transaction = false;
    bool trim_char = false;
    bool share_reads = false;  // see DBX_OPT_SHARE_READS
    int32_t isolation = DBX_ISOLATION_READ_COMMITTED;
    int32_t sql_dialect = 3;
    int32_t connection_timeout = 0;  // seconds, 0 = kDefaultConnectTimeout
    static constexpr int32_t kDefaultConnectTimeout = 10;
    int32_t blob_size = -1;  // KB, -1 = whole
    // Seconds a wait for a lock holder lasts: never without a bound, so a
    // row another user keeps locked cannot freeze the host.
    int32_t lock_timeout = kDefaultLockTimeout;
    static constexpr int32_t kDefaultLockTimeout = 10;
    // The driver's own parameters (DBX_OPT_DRIVER_PARAMETER).
    std::string trace_file;                  // empty: no trace
    int32_t trace_size = kDefaultTraceSize;  // KB
    static constexpr int32_t kDefaultTraceSize = 1024;

    // Both throw DriverError for an unknown option, a value of the wrong
    // kind or out of range.
    void Set(int32_t option, int32_t value);
    void Set(int32_t option, const char* value);

    // Options that shape the attachment and so cannot change once connected.
    static bool TakesEffectAtConnect(int32_t option);
};

}  // namespace dbx
