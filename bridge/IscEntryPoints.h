/* The client library's entry points that return a status, as one list, for
 * the libraries that stand in for the client: the Wine bridge (gds32.c) and
 * the tests' fault client. Only types whose width is the same in the
 * Windows and the native ABI appear (see gds32.c). */
#ifndef VELMORA_ISC_ENTRY_POINTS_H
#define VELMORA_ISC_ENTRY_POINTS_H

#include <stdint.h>

typedef intptr_t Status;
#ifdef __x86_64__
/* The list passes handles only as Handle*, so the width matters for what the client reads and
   writes behind that pointer. With an 8-byte type here, the client would fill just 4 of the bytes
   and leave the other half as it was. */
typedef uint32_t Handle;
#else
/* A pointer is 4 bytes in a 32-bit process, so a handle takes 4 bytes in either branch and only
   its C type differs. Code that uses Handle has to compile for both an integer and a pointer, as a
   comparison with 0 does. */
typedef void* Handle;
#endif

/* A status vector mixes numbers with pointers to text, so an entry must hold either. The three
   entries Unavailable writes in gds32.c take 24 bytes in a 64-bit process and 12 in a 32-bit one.
   A different entry size would put every entry after the first at the wrong offset for the caller,
   so a mismatch stops the build. */
_Static_assert(sizeof(Status) == sizeof(void*), "status entries are pointer-sized");

/* X(name, parameters, arguments) for every entry point returning a status,
 * whose first parameter is the status vector. */
#define STATUS_FUNCTIONS(X)                                                                      \
    X(isc_attach_database,                                                                       \
      (Status * status, int16_t name_length, const char* name, Handle* db, int16_t dpb_length,   \
       const char* dpb),                                                                         \
      (status, name_length, name, db, dpb_length, dpb))                                          \
    X(isc_create_database,                                                                       \
      (Status * status, uint16_t name_length, const char* name, Handle* db, uint16_t dpb_length, \
       const char* dpb, uint16_t db_type),                                                       \
      (status, name_length, name, db, dpb_length, dpb, db_type))                                 \
    X(isc_detach_database, (Status * status, Handle * db), (status, db))                         \
    X(isc_drop_database, (Status * status, Handle * db), (status, db))                           \
    X(isc_start_multiple, (Status * status, Handle * tr, int16_t count, void* blocks),           \
      (status, tr, count, blocks))                                                               \
    X(isc_commit_transaction, (Status * status, Handle * tr), (status, tr))                      \
    X(isc_commit_retaining, (Status * status, Handle * tr), (status, tr))                        \
    X(isc_rollback_transaction, (Status * status, Handle * tr), (status, tr))                    \
    X(isc_dsql_allocate_statement, (Status * status, Handle * db, Handle * stmt),                \
      (status, db, stmt))                                                                        \
    X(isc_dsql_prepare,                                                                          \
      (Status * status, Handle * tr, Handle * stmt, uint16_t length, const char* sql,            \
       uint16_t dialect, void* sqlda),                                                           \
      (status, tr, stmt, length, sql, dialect, sqlda))                                           \
    X(isc_dsql_describe, (Status * status, Handle * stmt, uint16_t dialect, void* sqlda),        \
      (status, stmt, dialect, sqlda))                                                            \
    X(isc_dsql_describe_bind, (Status * status, Handle * stmt, uint16_t dialect, void* sqlda),   \
      (status, stmt, dialect, sqlda))                                                            \
    X(isc_dsql_execute,                                                                          \
      (Status * status, Handle * tr, Handle * stmt, uint16_t dialect, const void* sqlda),        \
      (status, tr, stmt, dialect, sqlda))                                                        \
    X(isc_dsql_execute_immediate,                                                                \
      (Status * status, Handle * db, Handle * tr, uint16_t length, const char* sql,              \
       uint16_t dialect, const void* sqlda),                                                     \
      (status, db, tr, length, sql, dialect, sqlda))                                             \
    X(isc_dsql_fetch, (Status * status, Handle * stmt, uint16_t dialect, const void* sqlda),     \
      (status, stmt, dialect, sqlda))                                                            \
    X(isc_dsql_free_statement, (Status * status, Handle * stmt, uint16_t option),                \
      (status, stmt, option))                                                                    \
    X(isc_dsql_sql_info,                                                                         \
      (Status * status, Handle * stmt, int16_t items_length, const char* items,                  \
       int16_t buffer_length, char* buffer),                                                     \
      (status, stmt, items_length, items, buffer_length, buffer))                                \
    X(fb_cancel_operation, (Status * status, Handle * db, uint16_t option), (status, db, option))

#endif
