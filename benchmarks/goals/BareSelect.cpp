/*
 * Attaches to a database and runs a select through the client's C functions. Read starts a
 * transaction, prepares the statement if its handle is still empty, executes it, fetches row by
 * row and commits. Prepare binds one buffer and one null indicator to each column, and later reads
 * fetch into the same memory. The views handed to the callback point into those buffers, so a
 * caller must copy what it wants to keep. Failed calls become exceptions through Check, with the
 * client's own message.
 */
#include "benchmarks/goals/BareSelect.h"

#include <cstring>
#include <stdexcept>

#include "driver/isc/ParameterBuffer.h"

namespace bench {
namespace {

void Check(const isc::Client& client, const isc::Status* status) {
    if (isc::Failed(status)) throw std::runtime_error(client.Interpret(status));
}

// Read committed, as the dialog's connection reads.
isc::Transaction StartRead(const isc::Client& client, isc::Attachment& db) {
    const char tpb[] = {isc::isc_tpb_version3, isc::isc_tpb_write, isc::isc_tpb_read_committed,
                        isc::isc_tpb_rec_version, isc::isc_tpb_wait};
    // The block holds pointers to the attachment handle and to the parameter bytes, so both must
    // outlive the start call.
    isc::TransactionBlock block{db.Out(), sizeof tpb, tpb};
    isc::Transaction transaction(client.Api());
    isc::StatusVector status{};
    client.Api().start_multiple(status, transaction.Out(), 1, &block);
    Check(client, status);
    return transaction;
}

}  // namespace

isc::Attachment BareAttach(const isc::Client& client, const std::string& database,
                           const std::string& user, const std::string& password,
                           const std::string& role) {
    isc::ParameterBuffer dpb(isc::isc_dpb_version1);
    (void)dpb.Add(isc::isc_dpb_user_name, user);
    (void)dpb.Add(isc::isc_dpb_password, password);
    // An empty role is left out of the parameter block altogether rather than sent as an empty
    // item.
    if (!role.empty()) (void)dpb.Add(isc::isc_dpb_sql_role_name, role);
    dpb.Add(isc::isc_dpb_sql_dialect, 3);
    isc::Attachment db(client.Api());
    isc::StatusVector status{};
    client.Api().attach_database(status, static_cast<int16_t>(database.size()), database.data(),
                                 db.Out(), dpb.Length(), dpb.Data());
    Check(client, status);
    return db;
}

BareSelect::BareSelect(const isc::Client& client, std::string sql)
    : client_(client), sql_(std::move(sql)), statement_(client.Api()) {}

void BareSelect::Check(const isc::Status* status) const {
    bench::Check(client_, status);
}

// Needs a started transaction. The prepare call also describes the result columns into columns_,
// from which the buffers are then sized.
void BareSelect::Prepare(isc::Attachment& db, isc::Transaction& transaction) {
    const auto& api = client_.Api();
    isc::StatusVector status{};
    api.dsql_allocate_statement(status, db.Out(), statement_.Out());
    Check(status);
    api.dsql_prepare(status, transaction.Out(), statement_.Out(),
                     static_cast<uint16_t>(sql_.size()), sql_.data(), 3, columns_.Get());
    Check(status);
    const int count = columns_.Get()->sqld;
    // sqld is the number of columns the select has and sqln the number there is room for. columns_
    // is made for 4, so a select of five columns stops here.
    if (count > columns_.Get()->sqln) throw std::runtime_error("too many columns: " + sql_);
    // Sized once before the loop, since each sqlind points into this vector and a later growth
    // would leave those pointers dangling.
    nulls_.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        isc::XSQLVAR& var = columns_.Get()->sqlvar[i];
        // For a VARCHAR, sqllen leaves out the two-byte length word in front of the text, so a
        // length of 20 needs 22 bytes.
        buffers_.push_back(std::make_unique<char[]>(static_cast<size_t>(var.sqllen) + 2));
        var.sqldata = buffers_.back().get();
        var.sqlind = &nulls_[static_cast<size_t>(i)];
    }
}

int64_t BareSelect::Read(isc::Attachment& db, const std::optional<std::string>& param,
                         const std::function<void(const Row&)>& onRow) {
    const auto& api = client_.Api();
    auto transaction = StartRead(client_, db);
    if (!statement_) Prepare(db, transaction);

    isc::Xsqlda in(1);
    int16_t notNull = 0;
    if (param) {
        in.Get()->sqld = 1;
        isc::XSQLVAR& var = in.Get()->sqlvar[0];
        // The low bit marks the value as nullable, which makes the client look at sqlind; the
        // indicator of 0 says that a value is present.
        var.sqltype = isc::SQL_TEXT | 1;
        var.sqllen = static_cast<int16_t>(param->size());
        var.sqldata = const_cast<char*>(param->data());
        var.sqlind = &notNull;
    }
    isc::StatusVector status{};
    api.dsql_execute(status, transaction.Out(), statement_.Out(), 1, param ? in.Get() : nullptr);
    Check(status);

    const int count = columns_.Get()->sqld;
    Row row(static_cast<size_t>(count));
    int64_t rows = 0;
    // Fetch returns 0 for a row and something else both at the end and on an error. The Check
    // after the loop tells the two apart.
    while (api.dsql_fetch(status, statement_.Out(), 1, columns_.Get()) == 0) {
        for (int i = 0; i < count; ++i) {
            const isc::XSQLVAR& var = columns_.Get()->sqlvar[i];
            if ((var.sqltype & 1) && *var.sqlind < 0) {
                row[static_cast<size_t>(i)].reset();
            } else if ((var.sqltype & ~1) == isc::SQL_VARYING) {
                uint16_t length = 0;  // the length word, then the bytes
                std::memcpy(&length, var.sqldata, 2);
                row[static_cast<size_t>(i)] = std::string_view(var.sqldata + 2, length);
            } else {
                // Other types are passed on as their raw sqllen bytes, so a CHAR column keeps its
                // trailing blanks.
                row[static_cast<size_t>(i)] =
                    std::string_view(var.sqldata, static_cast<size_t>(var.sqllen));
            }
        }
        onRow(row);
        ++rows;
    }
    Check(status);
    api.commit_transaction(status, transaction.Out());
    Check(status);
    return rows;
}

}  // namespace bench
