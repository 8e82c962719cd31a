// Our own declarations of the part of the InterBase/Firebird client C API
// that Velmora uses. The vendor client library (gds32.dll / fbclient.dll on
// Windows, libfbclient.so.2 on Linux) is always loaded at run time, never
// linked, so these are function-pointer types, not prototypes.
//
// Every type has a fixed width: Windows `long` is 32 bits while Linux x86_64
// `long` is 64 bits, and the Wine bridge hands our structures straight to the
// native library, so both sides must lay them out byte for byte alike.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define ISC_CALL __stdcall
#elif defined(_WIN64)
#define ISC_CALL
#else
#define ISC_CALL
#endif

namespace isc {

// The status vector holds pointer-sized entries on every platform.
using Status = intptr_t;
constexpr int kStatusLength = 20;
using StatusVector = Status[kStatusLength];

// Attachment, transaction and statement handles: 32-bit values in 64-bit
// processes, pointers in 32-bit ones.
#if INTPTR_MAX == INT64_MAX
using Handle = uint32_t;
#else
using Handle = void*;
#endif

// One column or parameter description.
struct XSQLVAR {
    int16_t sqltype;
    int16_t sqlscale;
    int16_t sqlsubtype;
    int16_t sqllen;
    char* sqldata;
    int16_t* sqlind;
    int16_t sqlname_length;
    char sqlname[32];
    int16_t relname_length;
    char relname[32];
    int16_t ownname_length;
    char ownname[32];
    int16_t aliasname_length;
    char aliasname[32];
};

// A variable-length descriptor area: `sqln` entries allocated, `sqld` used.
struct XSQLDA {
    int16_t version;
    char sqldaid[8];
    int32_t sqldabc;
    int16_t sqln;
    int16_t sqld;
    XSQLVAR sqlvar[1];
};

constexpr int16_t kSqldaVersion1 = 1;

// Column types; an odd value marks a nullable column (`sqlind` in use).
constexpr int16_t SQL_TEXT = 452;
constexpr int16_t SQL_VARYING = 448;
constexpr int16_t SQL_SHORT = 500;
constexpr int16_t SQL_LONG = 496;
constexpr int16_t SQL_FLOAT = 482;
constexpr int16_t SQL_DOUBLE = 480;
constexpr int16_t SQL_D_FLOAT = 530;
constexpr int16_t SQL_TIMESTAMP = 510;
constexpr int16_t SQL_BLOB = 520;
constexpr int16_t SQL_ARRAY = 540;
constexpr int16_t SQL_QUAD = 550;
constexpr int16_t SQL_TYPE_TIME = 560;
constexpr int16_t SQL_TYPE_DATE = 570;
constexpr int16_t SQL_INT64 = 580;
constexpr int16_t SQL_BOOLEAN = 32764;
constexpr int16_t SQL_NULL = 32766;

// Transaction parameter buffer items.
constexpr char isc_tpb_version3 = 3;
constexpr char isc_tpb_consistency = 1;
constexpr char isc_tpb_concurrency = 2;
constexpr char isc_tpb_wait = 6;
constexpr char isc_tpb_nowait = 7;
constexpr char isc_tpb_read = 8;
constexpr char isc_tpb_write = 9;
constexpr char isc_tpb_read_committed = 15;
constexpr char isc_tpb_autocommit = 16;
constexpr char isc_tpb_rec_version = 17;
constexpr char isc_tpb_no_rec_version = 18;
constexpr char isc_tpb_lock_timeout = 21;

// Database parameter buffer items.
constexpr char isc_dpb_version1 = 1;
constexpr char isc_dpb_page_size = 4;
constexpr char isc_dpb_force_write = 24;
constexpr char isc_dpb_user_name = 28;
constexpr char isc_dpb_password = 29;
constexpr char isc_dpb_lc_ctype = 48;
constexpr char isc_dpb_sql_role_name = 60;
constexpr char isc_dpb_set_db_charset = 68;
constexpr char isc_dpb_sql_dialect = 63;
constexpr char isc_dpb_connect_timeout = 57;
constexpr char isc_dpb_set_db_sql_dialect = 65;
constexpr char isc_dpb_config = 87;

// Statement information items.
constexpr char isc_info_end = 1;
constexpr char isc_info_truncated = 2;
constexpr char isc_info_sql_stmt_type = 21;
constexpr char isc_info_sql_records = 23;
constexpr char isc_info_req_select_count = 13;
constexpr char isc_info_req_insert_count = 14;
constexpr char isc_info_req_update_count = 15;
constexpr char isc_info_req_delete_count = 16;

// Statement types reported by isc_info_sql_stmt_type.
constexpr int32_t isc_info_sql_stmt_select = 1;
constexpr int32_t isc_info_sql_stmt_select_for_upd = 12;
constexpr int32_t isc_info_sql_stmt_exec_procedure = 8;

// isc_dsql_free_statement options.
constexpr uint16_t DSQL_close = 1;
constexpr uint16_t DSQL_drop = 2;

// isc_dsql_fetch returns this when no row is left.
constexpr Status kFetchEnd = 100;

// Kinds of the status vector's clusters; each kind is followed by its
// arguments. The messages are read with fb_interpret (IscClient).
constexpr Status isc_arg_end = 0;
constexpr Status isc_arg_gds = 1;
constexpr Status isc_arg_string = 2;
constexpr Status isc_arg_cstring = 3;
constexpr Status isc_arg_number = 4;
constexpr Status isc_arg_interpreted = 5;
constexpr Status isc_arg_warning = 18;
constexpr Status isc_arg_sql_state = 19;

// Error codes (the values after isc_arg_gds) that tell the kinds of failure
// apart (driver/ErrorKind.h); every other database error is a refusal.
constexpr Status isc_bad_db_handle = 335544324;       // invalid database handle
constexpr Status isc_deadlock = 335544336;            // deadlock, with an update conflict
constexpr Status isc_lock_conflict = 335544345;       // lock conflict on no wait transaction
constexpr Status isc_connect_reject = 335544421;      // connection rejected by remote interface
constexpr Status isc_update_conflict = 335544451;     // update conflicts with concurrent update
constexpr Status isc_login = 335544472;               // user name and password are not defined
constexpr Status isc_lock_timeout = 335544510;        // lock time-out on wait transaction
constexpr Status isc_shutdown = 335544528;            // database shut down
constexpr Status isc_conn_lost = 335544648;           // connection lost to pipe server
constexpr Status isc_network_error = 335544721;       // unable to complete network request
constexpr Status isc_net_read_err = 335544726;        // error reading data from the connection
constexpr Status isc_net_write_err = 335544727;       // error writing data to the connection
constexpr Status isc_lost_db_connection = 335544741;  // connection lost to database
constexpr Status isc_cancelled = 335544794;           // operation was cancelled
constexpr Status isc_att_shutdown = 335544856;        // connection shutdown

// isc_start_multiple's block, one per database of the transaction.
struct TransactionBlock {
    Handle* database;
    int32_t tpb_length;
    const char* tpb;
};

// The functions, as pointer types. Each returns status[1] (0 on success).
using isc_attach_database_fn = Status(ISC_CALL*)(Status*, int16_t, const char*, Handle*, int16_t,
                                                 const char*);
using isc_create_database_fn = Status(ISC_CALL*)(Status*, uint16_t, const char*, Handle*, uint16_t,
                                                 const char*, uint16_t);
using isc_detach_database_fn = Status(ISC_CALL*)(Status*, Handle*);
using isc_drop_database_fn = Status(ISC_CALL*)(Status*, Handle*);
using isc_start_multiple_fn = Status(ISC_CALL*)(Status*, Handle*, int16_t, void*);
using isc_commit_transaction_fn = Status(ISC_CALL*)(Status*, Handle*);
using isc_commit_retaining_fn = Status(ISC_CALL*)(Status*, Handle*);
using isc_rollback_transaction_fn = Status(ISC_CALL*)(Status*, Handle*);
using isc_dsql_allocate_statement_fn = Status(ISC_CALL*)(Status*, Handle*, Handle*);
using isc_dsql_prepare_fn = Status(ISC_CALL*)(Status*, Handle*, Handle*, uint16_t, const char*,
                                              uint16_t, XSQLDA*);
using isc_dsql_describe_fn = Status(ISC_CALL*)(Status*, Handle*, uint16_t, XSQLDA*);
using isc_dsql_describe_bind_fn = Status(ISC_CALL*)(Status*, Handle*, uint16_t, XSQLDA*);
using isc_dsql_execute_fn = Status(ISC_CALL*)(Status*, Handle*, Handle*, uint16_t, const XSQLDA*);
using isc_dsql_execute_immediate_fn = Status(ISC_CALL*)(Status*, Handle*, Handle*, uint16_t,
                                                        const char*, uint16_t, const XSQLDA*);
using isc_dsql_fetch_fn = Status(ISC_CALL*)(Status*, Handle*, uint16_t, const XSQLDA*);
using isc_dsql_free_statement_fn = Status(ISC_CALL*)(Status*, Handle*, uint16_t);
using isc_dsql_sql_info_fn = Status(ISC_CALL*)(Status*, Handle*, int16_t, const char*, int16_t,
                                               char*);
using isc_vax_integer_fn = int32_t(ISC_CALL*)(const char*, int16_t);
using fb_interpret_fn = int32_t(ISC_CALL*)(char*, uint32_t, const Status**);

// XSQLDA size for n entries.
constexpr int32_t XsqldaLength(int n) {
    return static_cast<int32_t>(sizeof(XSQLDA) + (n - 1) * sizeof(XSQLVAR));
}

// A call failed only when status[0] == 1 and status[1] != 0.
inline bool Failed(const Status* status) {
    return status[0] == 1 && status[1] != 0;
}

}  // namespace isc
