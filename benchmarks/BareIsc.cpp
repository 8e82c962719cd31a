/*
 * Connects, inserts, fetches and drops by calling the client library's function table directly.
 * The calls report through a status vector, which Check turns into an exception before the next
 * call overwrites it. Handles sit in owner objects whose slots the API fills through Out().
 * Statements run in transactions made by Start and committed before the method returns, so a
 * measured call includes its commit.
 */
#include "BareIsc.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "driver/isc/ParameterBuffer.h"
#include "driver/isc/Xsqlda.h"

namespace bench {


void BareIsc::Check(const isc::Status* status) const {
    if (isc::Failed(status)) throw std::runtime_error(client_.Interpret(status));
}

isc::Attachment BareIsc::Attach(const std::string& database, bool create, const std::string& user,
                                const std::string& password) {
    const auto& api = client_.Api();
    isc::ParameterBuffer dpb(isc::isc_dpb_version1);
    (void)dpb.Add(isc::isc_dpb_user_name, user);
    (void)dpb.Add(isc::isc_dpb_password, password);
    // The dsql calls below pass the same dialect, 3, with their SQL text.
    dpb.Add(isc::isc_dpb_sql_dialect, 3);
    // Only a new database takes a page size; an existing one keeps the size it was created with.
    if (create) dpb.Add(isc::isc_dpb_page_size, 8192);
    isc::Attachment db(api);
    isc::StatusVector status{};
    if (create) {
        api.create_database(status, static_cast<uint16_t>(database.size()), database.data(),
                            db.Out(), static_cast<uint16_t>(dpb.Length()), dpb.Data(), 3);
    } else {
        api.attach_database(status, static_cast<int16_t>(database.size()), database.data(),
                            db.Out(), dpb.Length(), dpb.Data());
    }
    Check(status);
    return db;
}

isc::Transaction BareIsc::Start(isc::Attachment& db) {
    // Read committed with record versions lets a read take the last committed version instead of
    // waiting for a writer; a write that meets another open write waits for it.
    const char tpb[] = {isc::isc_tpb_version3, isc::isc_tpb_write, isc::isc_tpb_read_committed,
                        isc::isc_tpb_rec_version, isc::isc_tpb_wait};
    // Has the layout of the API's transaction block: database slot, parameter length (5 bytes
    // here), parameters. start_multiple takes an array of these, and the 1 passed below is its
    // length.
    struct {
        isc::Handle* database;
        int32_t length;
        const char* tpb;
    } block{db.Out(), sizeof tpb, tpb};
    isc::Transaction transaction(client_.Api());
    isc::StatusVector status{};
    client_.Api().start_multiple(status, transaction.Out(), 1, &block);
    Check(status);
    return transaction;
}

// The commit is what makes a DDL statement's effect visible to other attachments. The SQL must
// stay under 65,536 bytes, since its length is passed in 16 bits.
void BareIsc::ExecuteImmediate(isc::Attachment& db, const std::string& sql) {
    auto transaction = Start(db);
    isc::StatusVector status{};
    client_.Api().dsql_execute_immediate(status, db.Out(), transaction.Out(),
                                         static_cast<uint16_t>(sql.size()), sql.data(), 3, nullptr);
    Check(status);
    client_.Api().commit_transaction(status, transaction.Out());
    Check(status);
}

// The transaction serves only the prepare. The statement belongs to the attachment, so it outlives
// that commit and InsertRow can run it in one new transaction after another. Keep `db` attached
// for as long as the statement is in use.
isc::StatementHandle BareIsc::Prepare(isc::Attachment& db, const std::string& sql) {
    const auto& api = client_.Api();
    isc::StatementHandle statement(api);
    isc::StatusVector status{};
    api.dsql_allocate_statement(status, db.Out(), statement.Out());
    Check(status);
    auto transaction = Start(db);
    api.dsql_prepare(status, transaction.Out(), statement.Out(), static_cast<uint16_t>(sql.size()),
                     sql.data(), 3, nullptr);
    Check(status);
    api.commit_transaction(status, transaction.Out());
    Check(status);
    return statement;
}

void BareIsc::InsertHead(isc::Attachment& db, isc::StatementHandle& insert, const std::string& no,
                         const std::string& name) {
    InsertRow(db, insert, {no, name});
}

// Nothing is copied while binding: the parameter block points into `values`, which must stay
// unchanged until dsql_execute returns. `values` needs one entry for each marker of the prepared
// insert, and each entry must fit a signed 16-bit length.
void BareIsc::InsertRow(isc::Attachment& db, isc::StatementHandle& insert,
                        const std::vector<std::string>& values) {
    const int n = static_cast<int>(values.size());
    isc::Xsqlda params(n);
    params.Get()->sqld = static_cast<int16_t>(n);
    int16_t not_null = 0;
    for (int i = 0; i < n; ++i) {
        isc::XSQLVAR& var = params.Get()->sqlvar[i];
        // The low bit marks the parameter as nullable, which makes the API read sqlind. All
        // parameters share one indicator, 0, meaning that a value is present.
        var.sqltype = isc::SQL_TEXT | 1;
        var.sqllen = static_cast<int16_t>(values[static_cast<size_t>(i)].size());
        var.sqldata = const_cast<char*>(values[static_cast<size_t>(i)].data());
        var.sqlind = &not_null;
    }
    auto transaction = Start(db);
    isc::StatusVector status{};
    client_.Api().dsql_execute(status, transaction.Out(), insert.Out(), 1, params.Get());
    Check(status);
    client_.Api().commit_transaction(status, transaction.Out());
    Check(status);
}

// Allocates, prepares, executes and fetches in one call, so its time includes the prepare. The
// select may have at most 8 columns, the room given to `columns`, and they are read as VARCHAR.
int64_t BareIsc::FetchAll(isc::Attachment& db, const std::string& sql) {
    const auto& api = client_.Api();
    isc::StatementHandle statement(api);
    isc::StatusVector status{};
    api.dsql_allocate_statement(status, db.Out(), statement.Out());
    Check(status);
    auto transaction = Start(db);
    isc::Xsqlda columns(8);
    api.dsql_prepare(status, transaction.Out(), statement.Out(), static_cast<uint16_t>(sql.size()),
                     sql.data(), 3, columns.Get());
    Check(status);
    const int count = columns.Get()->sqld;
    std::vector<std::unique_ptr<char[]>> buffers;
    std::vector<int16_t> nulls(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        isc::XSQLVAR& var = columns.Get()->sqlvar[i];
        // sqllen counts the text alone; the 2 extra bytes hold the length word in front of it. A
        // column with sqllen 20 gets 22 bytes.
        buffers.push_back(std::make_unique<char[]>(static_cast<size_t>(var.sqllen) + 2));
        var.sqldata = buffers.back().get();
        var.sqlind = &nulls[static_cast<size_t>(i)];
    }
    api.dsql_execute(status, transaction.Out(), statement.Out(), 1, nullptr);
    Check(status);
    int64_t rows = 0;
    size_t bytes = 0;
    // The fetch returns 0 for a row and a nonzero code both at the end and on failure. Check after
    // the loop tells the two apart.
    while (api.dsql_fetch(status, statement.Out(), 1, columns.Get()) == 0) {
        for (int i = 0; i < count; ++i) {
            // VARCHAR: the length word, then the bytes.
            uint16_t length = 0;
            std::memcpy(&length, columns.Get()->sqlvar[i].sqldata, 2);
            bytes += length;
        }
        ++rows;
    }
    Check(status);
    api.commit_transaction(status, transaction.Out());
    Check(status);
    // Using the byte total here keeps the reads in the loop part of the result. Rows whose lengths
    // add up to 0 are reported as 0 rows.
    return bytes > 0 ? rows : 0;
}

// Deletes the database itself, not just the attachment. Firebird refuses this while another
// attachment is using it, so close the others first.
void BareIsc::Drop(isc::Attachment& db) {
    isc::StatusVector status{};
    client_.Api().drop_database(status, db.Out());
    Check(status);
}

}  // namespace bench
