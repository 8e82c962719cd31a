// A driver library that connects to nothing: it writes every call the
// connection makes, in order, one line each, to the file named by the
// error resource file argument, so tests can check what passes to a driver
// and in which order. Its behaviour is chosen by the names it is given:
//   vendor library "fail"      the entry function reports a failure;
//   vendor library "no-quote"  no identifier quote character;
//   vendor library "no-trans"  transactions are not supported;
//   vendor library "multi"     several transactions may be active at once;
//   database "status:N"        connect fails with status N;
//   database "refuse"          connect fails with a database message;
//   database "cursor"          connect writes which mouse pointer shows
//                              (Windows: "cursor wait" for the hourglass).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/dbx_driver.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct Driver {
    dbx_driver base;
    std::string vendor;
    std::string log;
};

struct Connection {
    Driver* driver;
    std::string last_error;
};

void Log(Driver* driver, const std::string& line) {
    if (FILE* f = std::fopen(driver->log.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

Connection* Conn(dbx_connection* c) {
    return reinterpret_cast<Connection*>(c);
}

void DBX_CALL DriverRelease(dbx_driver* d) {
    Driver* driver = reinterpret_cast<Driver*>(d);
    Log(driver, "driver_release");
    delete driver;
}

dbx_status DBX_CALL ConnectionCreate(dbx_driver* d, dbx_connection** out) {
    Driver* driver = reinterpret_cast<Driver*>(d);
    Log(driver, "connection_create");
    *out = reinterpret_cast<dbx_connection*>(new Connection{driver, {}});
    return DBX_OK;
}

void DBX_CALL ConnectionRelease(dbx_connection* c) {
    Log(Conn(c)->driver, "connection_release");
    delete Conn(c);
}

dbx_status DBX_CALL ErrorMessage(dbx_connection* c, char* buffer, int32_t capacity,
                                 int32_t* length) {
    const std::string& text = Conn(c)->last_error;
    *length = static_cast<int32_t>(text.size());
    if (capacity > 0) {
        size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return DBX_OK;
}

dbx_status DBX_CALL SetOptionInt(dbx_connection* c, int32_t option, int32_t value) {
    Log(Conn(c)->driver, "int " + std::to_string(option) + " " + std::to_string(value));
    return DBX_ERR_NOT_SUPPORTED;  // refused answers must not stop the connect
}

dbx_status DBX_CALL SetOptionText(dbx_connection* c, int32_t option, const char* value) {
    Log(Conn(c)->driver, "text " + std::to_string(option) + " " + value);
    return DBX_OK;
}

dbx_status DBX_CALL Connect(dbx_connection* c, const char* database, const char* user,
                            const char* password) {
    Connection* conn = Conn(c);
    Log(conn->driver, std::string("connect ") + database + "|" + user + "|" + password);
    if (std::strncmp(database, "status:", 7) == 0) return std::atoi(database + 7);
    if (std::strcmp(database, "cursor") == 0) {
#ifdef _WIN32
        bool wait = GetCursor() == LoadCursor(nullptr, IDC_WAIT);
        Log(conn->driver, wait ? "cursor wait" : "cursor other");
#endif
    }
    if (std::strcmp(database, "refuse") == 0) {
        conn->last_error = "the database refused the attachment";
        return DBX_ERR_DATABASE;
    }
    return DBX_OK;
}

dbx_status DBX_CALL Disconnect(dbx_connection* c) {
    Log(Conn(c)->driver, "disconnect");
    return DBX_OK;
}

dbx_status DBX_CALL QuoteChar(dbx_connection* c, char* quote) {
    Log(Conn(c)->driver, "quote_char");
    *quote = Conn(c)->driver->vendor == "no-quote" ? 0 : '"';
    return DBX_OK;
}

dbx_status DBX_CALL TransactionSupport(dbx_connection* c, int32_t* supported, int32_t* multiple) {
    Log(Conn(c)->driver, "transaction_support");
    *supported = Conn(c)->driver->vendor == "no-trans" ? 0 : 1;
    *multiple = Conn(c)->driver->vendor == "multi" ? 1 : 0;
    return DBX_OK;
}

dbx_status DBX_CALL TransactionStart(dbx_connection* c, uint32_t id, int32_t isolation) {
    Log(Conn(c)->driver, "start " + std::to_string(id) + " " + std::to_string(isolation));
    return DBX_OK;
}

dbx_status DBX_CALL TransactionCommit(dbx_connection* c, uint32_t id) {
    Log(Conn(c)->driver, "commit " + std::to_string(id));
    return DBX_OK;
}

dbx_status DBX_CALL TransactionRollback(dbx_connection* c, uint32_t id) {
    Log(Conn(c)->driver, "rollback " + std::to_string(id));
    return DBX_ERR_NOT_SUPPORTED;  // "not supported" answers are ignored
}

dbx_status DBX_CALL NoStatements(dbx_connection*, const char*, dbx_statement**) {
    return DBX_ERR_NOT_SUPPORTED;
}

const dbx_api kApi = [] {
    dbx_api api{};
    api.size = sizeof(dbx_api);
    api.driver_release = DriverRelease;
    api.connection_create = ConnectionCreate;
    api.connection_release = ConnectionRelease;
    api.error_message = ErrorMessage;
    api.set_option_int = SetOptionInt;
    api.set_option_text = SetOptionText;
    api.connect = Connect;
    api.disconnect = Disconnect;
    api.quote_char = QuoteChar;
    api.transaction_support = TransactionSupport;
    api.transaction_start = TransactionStart;
    api.transaction_commit = TransactionCommit;
    api.transaction_rollback = TransactionRollback;
    api.statement_prepare = NoStatements;
    api.primary_key_columns = NoStatements;
    return api;
}();

}  // namespace

extern "C" {

#if defined(_WIN32)
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
    dbx_status DBX_CALL
    getSQLDriverINTERBASE(const char* vendor_lib, const char* error_resource_file,
                          dbx_driver** out_driver) {
    Driver* driver =
        new Driver{{DBX_MAGIC, DBX_INTERFACE_VERSION, &kApi}, vendor_lib, error_resource_file};
    Log(driver, std::string("get_driver ") + vendor_lib);
    if (driver->vendor == "fail") {
        delete driver;
        return DBX_ERR_CLIENT_LIBRARY;
    }
    *out_driver = &driver->base;
    return DBX_OK;
}

// Another entry of the same shape handing out something that is not a
// driver of ours, as a foreign library of the same name would.
#if defined(_WIN32)
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
    dbx_status DBX_CALL getSQLDriverFOREIGN(const char*, const char*, dbx_driver** out_driver) {
    static const uint32_t foreign[8] = {0x12345678u, 7u};
    *out_driver = reinterpret_cast<dbx_driver*>(const_cast<uint32_t*>(foreign));
    return DBX_OK;
}
}
