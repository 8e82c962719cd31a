/* The C interface between the connection component and a database driver
 * library ("dbexpint.dll" on Windows, libdbexpint.so natively).
 *
 * Plain C with fixed-width types, so a driver built by another compiler, or
 * a foreign library that happens to carry the same name, can be told apart
 * safely:
 *   - The entry function has three pointer arguments (the shape every driver
 *     of this family exports), so calling a foreign one does not unbalance
 *     a __stdcall stack.
 *   - The driver object it hands out begins with a magic word and an
 *     interface version; the connection checks both before it touches
 *     anything else.
 *
 * Ownership: the driver owns every object it hands out; each is released
 * through its own release function and never freed by the caller.
 * Text: 8-bit bytes in the client's code page, passed through unchanged.
 */
#ifndef VELMORA_DBX_DRIVER_H
#define VELMORA_DBX_DRIVER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define DBX_CALL __stdcall
#else
#define DBX_CALL
#endif

#define DBX_MAGIC 0x58444c56u /* "VLDX" */
#define DBX_INTERFACE_VERSION 2u

/* Statuses. 0 is success; 1..19 are the driver's own failure kinds, each with
 * a fixed text on the connection's side; DBX_ERR_DATABASE carries the
 * database's own message, read with error_message(). */
typedef int32_t dbx_status;
enum {
    DBX_OK = 0,
    DBX_ERR_NO_MEMORY = 1,
    DBX_ERR_INVALID_HANDLE = 2,
    DBX_ERR_NOT_SUPPORTED = 3,
    DBX_ERR_INVALID_PARAMETER = 4,
    DBX_ERR_VALUE_TOO_LONG = 5,
    DBX_ERR_NOT_CONNECTED = 6,
    DBX_ERR_ALREADY_CONNECTED = 7,
    DBX_ERR_NO_TRANSACTION = 8,
    DBX_ERR_TRANSACTION_ACTIVE = 9,
    DBX_ERR_CLIENT_LIBRARY = 10,   /* vendor client library missing or incomplete */
    DBX_ERR_UNSUPPORTED_TYPE = 11, /* a column type the driver cannot deliver */
    DBX_ERR_INVALID_COLUMN = 12,   /* column or parameter index out of range */
    DBX_ERR_NO_CURSOR = 13,        /* fetch without an open result */
    DBX_ERR_PARAMETER_NOT_SET = 14,
    DBX_ERR_DATABASE = 1000
};

/* What kind of failure the last failed call on a connection was, so the
 * caller can tell "your data was refused" from "the connection is gone". */
typedef enum dbx_error_kind {
    DBX_KIND_OTHER = 0,           /* the driver's own failures, and anything unknown */
    DBX_KIND_REFUSED = 1,         /* the database refused the statement (a constraint...) */
    DBX_KIND_CONFLICT = 2,        /* another user changed or removed the row */
    DBX_KIND_LOCK_CONFLICT = 3,   /* another transaction holds the row (also after a wait) */
    DBX_KIND_CONNECTION_LOST = 4, /* the server or the database cannot be reached any more */
    DBX_KIND_CANCELLED = 5        /* cancelled through cancel() */
} dbx_error_kind;

typedef struct dbx_api dbx_api;
typedef struct dbx_connection dbx_connection;
typedef struct dbx_statement dbx_statement;

/* What the entry function hands out. The first two fields are checked before
 * `api` is read. */
typedef struct dbx_driver {
    uint32_t magic;   /* DBX_MAGIC */
    uint32_t version; /* DBX_INTERFACE_VERSION */
    const dbx_api* api;
} dbx_driver;

/* Entry function, looked up by name ("getSQLDriverINTERBASE").
 * vendor_lib: file name of the client library to load.
 * error_resource_file: optional file of error texts; may be empty.
 * out_driver: receives the driver; release it with api->driver_release. */
typedef dbx_status(DBX_CALL* dbx_get_driver_fn)(const char* vendor_lib,
                                                const char* error_resource_file,
                                                dbx_driver** out_driver);

/* Connection options. Those marked (connect) shape the attachment and are
 * refused with DBX_ERR_ALREADY_CONNECTED once connected; the others may be
 * changed at any time and apply to the next transaction or statement.
 * Our InterBase/Firebird driver gives each its effect where Firebird has the
 * concept; "no effect" options are accepted and kept. */
typedef enum dbx_option {
    DBX_OPT_HOST_NAME = 1,          /* text (connect): server of a plain path, "host:path" */
    DBX_OPT_ROLE_NAME = 2,          /* text (connect): SQL role, sent as given */
    DBX_OPT_WAIT_ON_LOCKS = 3,      /* bool, default 1: wait for a lock holder, else fail at once */
    DBX_OPT_COMMIT_RETAIN = 4,      /* bool, default 0: commit keeps the context and cursors */
    DBX_OPT_AUTO_COMMIT = 5,        /* bool, default 0: the client's transactions commit every
                                       statement (statements outside one always auto-commit) */
    DBX_OPT_BLOCKING_MODE = 6,      /* bool: no effect, every call blocks */
    DBX_OPT_SERVER_CHARSET = 7,     /* text (connect): the connection's character set */
    DBX_OPT_ISOLATION = 8,          /* int: dbx_isolation of statements outside a transaction */
    DBX_OPT_SQL_DIALECT = 9,        /* int (connect) 1..3, default 3: also the quote character */
    DBX_OPT_OS_AUTHENTICATION = 10, /* bool (connect): send no user name and password */
    DBX_OPT_SERVER_PORT = 11,       /* text (connect): with HostName, "host/port:path" */
    DBX_OPT_MULTIPLE_TRANSACTION = 12, /* bool: no effect, one transaction at a time */
    DBX_OPT_TRIM_CHAR = 13,            /* bool, default 0: strip trailing blanks of CHAR values */
    DBX_OPT_CUSTOM_STRING = 14,        /* text (connect): no effect */
    DBX_OPT_CONNECTION_TIMEOUT = 15,   /* int (connect), seconds, 0 = 10 */
    DBX_OPT_BLOB_SIZE = 16,            /* int, KB, -1 = whole; set after connect. BLOB values are
                                          not read (DBX_ERR_UNSUPPORTED_TYPE) */
    DBX_OPT_LOCK_TIMEOUT = 17,         /* int, seconds 1..32767, default 10: with WaitOnLocks, how
                                          long a statement waits for a lock holder before it fails
                                          as a lock conflict */
    DBX_OPT_SHARE_READS = 18,          /* bool, default 0: a select outside the client's
                                          transaction does not commit its short transaction when
                                          its rows end but leaves it to the connection's next
                                          statement, so that a burst of reads costs one start and
                                          one commit. Setting this option (to either value), a
                                          transaction of the client's and disconnecting commit
                                          the one left */
    DBX_OPT_DRIVER_PARAMETER = 19      /* text (connect) "Name=Value": a parameter of the
                                          connection's section, by its name, for the driver's own
                                          settings; names it does not know are accepted and have
                                          no effect. Ours: "Trace File" (a file the connection's
                                          calls are written to, one line each; none by default)
                                          and "Trace Size" (KB after which that file starts over,
                                          default 1024) */
} dbx_option;

typedef enum dbx_isolation {
    DBX_ISOLATION_READ_COMMITTED = 0,  /* read committed, record versions */
    DBX_ISOLATION_REPEATABLE_READ = 1, /* snapshot (concurrency) */
    DBX_ISOLATION_DIRTY_READ = 2       /* Firebird has none: runs as read committed */
} dbx_isolation;

/* Column types as the connection's fields see them. */
typedef enum dbx_type {
    DBX_TYPE_STRING = 1, /* CHAR, VARCHAR */
    DBX_TYPE_INTEGER = 2,
    DBX_TYPE_FLOAT = 3,
    DBX_TYPE_NUMERIC = 4,
    DBX_TYPE_DATE = 5,
    DBX_TYPE_TIME = 6,
    DBX_TYPE_TIMESTAMP = 7,
    DBX_TYPE_BLOB = 8,
    DBX_TYPE_BOOLEAN = 9,
    DBX_TYPE_UNKNOWN = 10
} dbx_type;

typedef struct dbx_column_info {
    char name[64];    /* zero-terminated */
    char table[64];   /* zero-terminated; empty for expressions */
    int32_t type;     /* dbx_type */
    int32_t size;     /* bytes, for strings */
    int32_t nullable; /* 0 or 1 */
} dbx_column_info;

struct dbx_api {
    uint32_t size; /* sizeof(dbx_api) as the driver was built */

    void(DBX_CALL* driver_release)(dbx_driver* driver);
    dbx_status(DBX_CALL* connection_create)(dbx_driver* driver, dbx_connection** out);
    void(DBX_CALL* connection_release)(dbx_connection* conn);

    /* Text of the last failure on this connection (or on one of its
     * statements). Copies at most `capacity` bytes including the zero; sets
     * *length to the full length without the zero. */
    dbx_status(DBX_CALL* error_message)(dbx_connection* conn, char* buffer, int32_t capacity,
                                        int32_t* length);

    dbx_status(DBX_CALL* set_option_int)(dbx_connection* conn, int32_t option, int32_t value);
    dbx_status(DBX_CALL* set_option_text)(dbx_connection* conn, int32_t option, const char* value);
    dbx_status(DBX_CALL* connect)(dbx_connection* conn, const char* database, const char* user,
                                  const char* password);
    dbx_status(DBX_CALL* disconnect)(dbx_connection* conn);

    /* *quote receives the identifier quote character, or 0 for none. */
    dbx_status(DBX_CALL* quote_char)(dbx_connection* conn, char* quote);
    dbx_status(DBX_CALL* transaction_support)(dbx_connection* conn, int32_t* supported,
                                              int32_t* multiple);
    dbx_status(DBX_CALL* transaction_start)(dbx_connection* conn, uint32_t id, int32_t isolation);
    /* A commit that fails rolls the transaction back: afterwards no
     * transaction is active, whatever the status. */
    dbx_status(DBX_CALL* transaction_commit)(dbx_connection* conn, uint32_t id);
    dbx_status(DBX_CALL* transaction_rollback)(dbx_connection* conn, uint32_t id);

    /* Statements run in the active transaction, or each in a short one of its
     * own when none is active. */
    dbx_status(DBX_CALL* statement_prepare)(dbx_connection* conn, const char* sql,
                                            dbx_statement** out);
    void(DBX_CALL* statement_release)(dbx_statement* stmt);
    dbx_status(DBX_CALL* param_count)(dbx_statement* stmt, int32_t* count);
    /* Parameters are 0-based; text is `length` bytes, not zero-terminated. */
    dbx_status(DBX_CALL* param_set_text)(dbx_statement* stmt, int32_t index, const char* data,
                                         int32_t length);
    dbx_status(DBX_CALL* param_set_null)(dbx_statement* stmt, int32_t index);
    /* Runs the statement; a select opens its cursor. *rows_affected is the
     * count of rows inserted, updated or deleted (0 for a select); a null
     * rows_affected asks for no count, which saves a round trip to a
     * server. */
    dbx_status(DBX_CALL* statement_execute)(dbx_statement* stmt, int64_t* rows_affected);
    dbx_status(DBX_CALL* column_count)(dbx_statement* stmt, int32_t* count);
    dbx_status(DBX_CALL* column_info)(dbx_statement* stmt, int32_t index, dbx_column_info* info);
    /* *has_row is 1 when a row was read, 0 at the end (the cursor closes). */
    dbx_status(DBX_CALL* fetch)(dbx_statement* stmt, int32_t* has_row);
    /* The current row's value of a column as text bytes, valid until the next
     * fetch; *is_null is 1 for NULL. */
    dbx_status(DBX_CALL* column_value)(dbx_statement* stmt, int32_t index, const char** data,
                                       int32_t* length, int32_t* is_null);
    dbx_status(DBX_CALL* close_cursor)(dbx_statement* stmt);

    /* Metadata: a statement whose rows hold, in key order, the column names
     * (one column) of the primary key of `table`; no rows when it has none.
     * The table is its one parameter: set another and run it again for the
     * next table.
     * Outside a transaction of the client's, the lookup's own short
     * transaction is not committed when its rows end: the connection's next
     * statement goes on in it (a lookup mostly comes just before a read of
     * the table), which saves a start and a commit on the wire. */
    dbx_status(DBX_CALL* primary_key_columns)(dbx_connection* conn, const char* table,
                                              dbx_statement** out);

    /* *kind receives the dbx_error_kind of the last failure on this
     * connection (or on one of its statements). */
    dbx_status(DBX_CALL* error_kind)(dbx_connection* conn, int32_t* kind);

    /* Cancels the call another thread is running on `conn`; the one call
     * that may be made while another runs, from any thread. That call then
     * fails with DBX_KIND_CANCELLED and the connection stays usable. With
     * `force` the connection's side is closed at once instead, for a server
     * that answers nothing: the call fails with DBX_KIND_CONNECTION_LOST.
     * Nothing happens when no call runs. DBX_ERR_NOT_SUPPORTED when the
     * client library cannot cancel. Never sets the last failure. */
    dbx_status(DBX_CALL* cancel)(dbx_connection* conn, int32_t force);
};

#ifdef __cplusplus
}
#endif

#endif
