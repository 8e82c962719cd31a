/*
 * Takes option numbers with their values and stores them in the fields of Options. One Set
 * overload accepts integers, the other text, and each checks a value before it assigns, so a call
 * that throws leaves the fields as they were. An option given to the wrong overload is an invalid
 * parameter, while a number neither knows is reported as not supported. Driver parameters go one
 * step further and are parsed from a single "Name=Value" text.
 */
#include "driver/Options.h"

#include <charconv>
#include <string_view>

#include "base/Text.h"
#include "driver/DriverError.h"

namespace dbx {

namespace {

[[noreturn]] void WrongKind(int32_t option) {
    throw DriverError(DBX_ERR_INVALID_PARAMETER,
                      "Option " + std::to_string(option) + " does not take a value of this kind");
}

[[noreturn]] void OutOfRange(const char* what, int32_t value) {
    throw DriverError(DBX_ERR_INVALID_PARAMETER,
                      std::string("Invalid ") + what + " " + std::to_string(value));
}

// "Name=Value", the name in any letter case, as the connection file has it.
void SetDriverParameter(Options& options, std::string_view parameter) {
    // The first equals sign splits the text, so a value may hold more of them: "Trace
    // File=a=b.log" gives the file "a=b.log". Blanks around the sign are not trimmed.
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos)
        throw DriverError(DBX_ERR_INVALID_PARAMETER, "A driver parameter needs a name and a value");
    const std::string_view name = parameter.substr(0, equals);
    const std::string_view value = parameter.substr(equals + 1);
    if (text::SameText(name, "Trace File")) {
        // An empty value is accepted here and turns the trace off.
        options.trace_file = std::string(value);
    } else if (text::SameText(name, "Trace Size")) {
        int32_t size = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must fill the whole value: "512" passes, while "512 KB", " 512", "0" and a
        // number too big for 32 bits are refused. The field is assigned after this test, so a bad
        // size keeps the earlier one.
        if (error != std::errc() || end != value.data() + value.size() || size < 1)
            throw DriverError(DBX_ERR_INVALID_PARAMETER, "Invalid trace size");
        options.trace_size = size;
    }
}

}  // namespace

void Options::Set(int32_t option, int32_t value) {
    // For the switches below, each value but 0 means on, -1 included.
    const bool on = value != 0;
    switch (option) {
        case DBX_OPT_WAIT_ON_LOCKS:
            wait_on_locks = on;
            return;
        case DBX_OPT_COMMIT_RETAIN:
            commit_retain = on;
            return;
        case DBX_OPT_AUTO_COMMIT:
            auto_commit = on;
            return;
        case DBX_OPT_BLOCKING_MODE:
            blocking_mode = on;
            return;
        case DBX_OPT_OS_AUTHENTICATION:
            os_authentication = on;
            return;
        case DBX_OPT_MULTIPLE_TRANSACTION:
            multiple_transaction = on;
            return;
        case DBX_OPT_TRIM_CHAR:
            trim_char = on;
            return;
        case DBX_OPT_SHARE_READS:
            share_reads = on;
            return;
        case DBX_OPT_ISOLATION:
            if (value < DBX_ISOLATION_READ_COMMITTED || value > DBX_ISOLATION_DIRTY_READ)
                OutOfRange("isolation level", value);
            isolation = value;
            return;
        case DBX_OPT_SQL_DIALECT:
            if (value < 1 || value > 3) OutOfRange("SQL dialect", value);
            sql_dialect = value;
            return;
        case DBX_OPT_CONNECTION_TIMEOUT:
            if (value < 0) OutOfRange("connection timeout", value);
            connection_timeout = value;
            return;
        case DBX_OPT_BLOB_SIZE:
            if (value < -1) OutOfRange("BLOB size", value);
            blob_size = value;
            return;
        case DBX_OPT_LOCK_TIMEOUT:
            // The client library takes at most a 16-bit count of seconds.
            if (value < 1 || value > 32767) OutOfRange("lock timeout", value);
            lock_timeout = value;
            return;
        // These options exist but take text. Listing them keeps them from falling through to the
        // "Unknown option" error below.
        case DBX_OPT_HOST_NAME:
        case DBX_OPT_ROLE_NAME:
        case DBX_OPT_SERVER_CHARSET:
        case DBX_OPT_SERVER_PORT:
        case DBX_OPT_CUSTOM_STRING:
        case DBX_OPT_DRIVER_PARAMETER:
            WrongKind(option);
    }
    throw DriverError(DBX_ERR_NOT_SUPPORTED, "Unknown option " + std::to_string(option));
}

void Options::Set(int32_t option, const char* value) {
    // This test must stay first, as building a std::string from a null pointer is undefined.
    if (!value) throw DriverError(DBX_ERR_INVALID_PARAMETER, "Option value missing");
    switch (option) {
        case DBX_OPT_HOST_NAME:
            host_name = value;
            return;
        case DBX_OPT_ROLE_NAME:
            role_name = value;
            return;
        case DBX_OPT_SERVER_CHARSET:
            server_charset = value;
            return;
        case DBX_OPT_SERVER_PORT:
            server_port = value;
            return;
        case DBX_OPT_CUSTOM_STRING:
            custom_string = value;
            return;
        case DBX_OPT_DRIVER_PARAMETER:
            SetDriverParameter(*this, value);
            return;
    }
    // The text options have returned by now, so a number left in this range belongs to an integer
    // option. A new option numbered outside the range would be reported as unknown here.
    if (option >= DBX_OPT_HOST_NAME && option <= DBX_OPT_DRIVER_PARAMETER) WrongKind(option);
    throw DriverError(DBX_ERR_NOT_SUPPORTED, "Unknown option " + std::to_string(option));
}

// An option not listed here, even an unknown number, gives false. Driver parameters are listed
// because Trace::Begin copies the trace settings, so a later change would not reach a running
// trace.
bool Options::TakesEffectAtConnect(int32_t option) {
    switch (option) {
        case DBX_OPT_HOST_NAME:
        case DBX_OPT_ROLE_NAME:
        case DBX_OPT_SERVER_CHARSET:
        case DBX_OPT_SQL_DIALECT:
        case DBX_OPT_OS_AUTHENTICATION:
        case DBX_OPT_SERVER_PORT:
        case DBX_OPT_CUSTOM_STRING:
        case DBX_OPT_CONNECTION_TIMEOUT:
        case DBX_OPT_DRIVER_PARAMETER:
            return true;
    }
    return false;
}

}  // namespace dbx
