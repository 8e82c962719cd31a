/*
 * Runs SQL statements one at a time through the Firebird client API, taking parameters and
 * returning columns as strings or NULL. A session attaches when constructed, starts a transaction
 * at the first Run and keeps it for later ones until Commit, Drop or destruction. Run prepares the
 * statement, binds the parameters, lets RowBuffer attach memory to the output descriptor, then
 * executes and fetches. Failed calls become std::runtime_error with the database's message, except
 * during cleanup, where the status is ignored.
 */
#include "tests/support/IscSession.h"

#include <memory>
#include <stdexcept>

#include "driver/isc/Xsqlda.h"

namespace velmora::test {
namespace {

constexpr uint16_t kDialect = 3;

// Read committed, no waiting: a test sees every committed change at once
// and a lock conflict fails at once instead of hanging the test.
constexpr char kTpb[] = {isc::isc_tpb_version3, isc::isc_tpb_write, isc::isc_tpb_read_committed,
                         isc::isc_tpb_rec_version, isc::isc_tpb_nowait};

// An XSQLDA with room for `n` entries.
class Descriptor {
public:
    explicit Descriptor(int n) : sqlda_(n) {}
    isc::XSQLDA* Get() { return sqlda_.Get(); }
    isc::XSQLVAR& operator[](int i) { return Get()->sqlvar[i]; }
    const isc::XSQLVAR& operator[](int i) const { return sqlda_.Get()->sqlvar[i]; }
    int Count() const { return sqlda_.Get()->sqld; }

private:
    isc::Xsqlda sqlda_;
};

// The API takes a 16-bit length: 65535 bytes still fit, while 65536 or more pass 0 and rely on the
// terminator from c_str().
uint16_t SqlLength(const std::string& sql) {
    return sql.size() < 0x10000 ? static_cast<uint16_t>(sql.size()) : 0;  // 0: NUL-terminated
}

// Output buffers of one fetched row: every column as CHAR or VARCHAR bytes.
class RowBuffer {
public:
    // Must run after the describe and before the first fetch, which writes through the pointers
    // set here. `columns_` gets its full size at once, because growing it later would move the
    // entries that sqlind points to.
    explicit RowBuffer(Descriptor& out) : columns_(out.Count()) {
        for (int i = 0; i < out.Count(); ++i) {
            isc::XSQLVAR& var = out[i];
            // The lowest bit of sqltype marks a nullable column and is masked off to compare
            // types.
            int16_t type = var.sqltype & ~1;
            if (type == isc::SQL_BLOB || type == isc::SQL_ARRAY)
                throw std::runtime_error("test queries cannot read blob or array columns");
            if (type != isc::SQL_TEXT && type != isc::SQL_VARYING) {
                type = isc::SQL_VARYING;  // the database converts to its text form
                var.sqllen = 64;
                var.sqlscale = 0;
                // For text the subtype means the character set, so a number's subtype must not
                // stay behind.
                var.sqlsubtype = 0;
            }
            // With the nullable bit set, NULL is reported through sqlind for any column.
            var.sqltype = static_cast<int16_t>(type | 1);
            // Two bytes more for the length prefix of a VARCHAR. A CHAR(4) gets 6 bytes, of which
            // Read uses 4.
            columns_[i].data.resize(var.sqllen + 2);
            var.sqldata = columns_[i].data.data();
            var.sqlind = &columns_[i].null;
        }
    }

    std::vector<IscSession::Value> Read(const Descriptor& out) const {
        std::vector<IscSession::Value> row;
        for (int i = 0; i < out.Count(); ++i) {
            const Column& column = columns_[i];
            // Tested first, because the data of a NULL column may be left over from an earlier
            // row.
            if (column.null < 0) {
                row.emplace_back(std::nullopt);
            } else if ((out[i].sqltype & ~1) == isc::SQL_TEXT) {
                row.emplace_back(std::string(column.data.data(), out[i].sqllen));
            } else {
                // The prefix is read low byte first: 0x05 0x01 gives 5 + 256 = 261. Going through
                // uint8_t keeps bytes above 0x7f from being sign-extended.
                uint16_t length = static_cast<uint8_t>(column.data[0]) |
                                  static_cast<uint16_t>(static_cast<uint8_t>(column.data[1]) << 8);
                row.emplace_back(std::string(column.data.data() + 2, length));
            }
        }
        return row;
    }

private:
    struct Column {
        std::vector<char> data;
        int16_t null = 0;
    };
    std::vector<Column> columns_;
};

}  // namespace

void IscSession::Check(const isc::Status* status, const std::string& what) const {
    if (isc::Failed(status)) throw std::runtime_error(what + ": " + client_.Interpret(status));
}

void IscSession::Create(const isc::Client& client, const std::string& database,
                        const std::string& dpb, uint16_t dialect) {
    isc::StatusVector status{};
    isc::Handle db{};
    client.Api().create_database(status, static_cast<uint16_t>(database.size()), database.c_str(),
                                 &db, static_cast<uint16_t>(dpb.size()), dpb.data(), dialect);
    if (isc::Failed(status))
        throw std::runtime_error("cannot create " + database + ": " + client.Interpret(status));
    // Creating also attaches, so the new database is released here for sessions to open with their
    // own parameters.
    client.Api().detach_database(status, &db);
    if (isc::Failed(status))
        throw std::runtime_error("cannot detach " + database + ": " + client.Interpret(status));
}

IscSession::IscSession(const isc::Client& client, const std::string& database,
                       const std::string& dpb)
    : client_(client) {
    isc::StatusVector status{};
    client_.Api().attach_database(status, static_cast<int16_t>(database.size()), database.c_str(),
                                  &db_, static_cast<int16_t>(dpb.size()), dpb.data());
    Check(status, "cannot attach " + database);
}

IscSession::~IscSession() {
    isc::StatusVector status{};
    // The transaction has to end before the detach, which fails while one is open. Successful
    // calls clear their handles, so after Commit or Drop the matching step is skipped.
    if (tr_) client_.Api().rollback_transaction(status, &tr_);
    if (db_) client_.Api().detach_database(status, &db_);
}

void IscSession::StartTransaction() {
    isc::StatusVector status{};
    isc::TransactionBlock block{&db_, static_cast<int32_t>(sizeof kTpb), kTpb};
    client_.Api().start_multiple(status, &tr_, 1, &block);
    Check(status, "cannot start a transaction");
}

IscSession::Rows IscSession::Run(const std::string& sql, const std::vector<Value>& params) {
    if (!tr_) StartTransaction();
    const auto& api = client_.Api();
    isc::StatusVector status{};
    isc::Handle statement{};
    api.dsql_allocate_statement(status, &db_, &statement);
    Check(status, "cannot allocate a statement");
    // Drops the statement, and any cursor on it, on every way out of Run, including the throws
    // below.
    struct Free {
        const isc::ClientFunctions& api;
        isc::Handle& handle;
        ~Free() {
            isc::StatusVector ignored{};
            api.dsql_free_statement(ignored, &handle, isc::DSQL_drop);
        }
    } free{api, statement};

    Descriptor out(1);
    api.dsql_prepare(status, &tr_, &statement, SqlLength(sql), sql.c_str(), kDialect, out.Get());
    Check(status, "cannot prepare " + sql);
    // The descriptor starts with room for one column, yet Count() reports how many there are: a
    // three-column select gives 3, so it is enlarged and described again.
    if (out.Count() > 1) {
        out = Descriptor(out.Count());
        api.dsql_describe(status, &statement, kDialect, out.Get());
        Check(status, "cannot describe " + sql);
    }

    Descriptor in(params.empty() ? 1 : static_cast<int>(params.size()));
    api.dsql_describe_bind(status, &statement, kDialect, in.Get());
    Check(status, "cannot describe the parameters of " + sql);
    // Must precede the loop below, which indexes one entry per given parameter.
    if (in.Count() != static_cast<int>(params.size()))
        throw std::runtime_error(sql + " takes " + std::to_string(in.Count()) +
                                 " parameters, not " + std::to_string(params.size()));
    // Sized before the loop because sqlind keeps pointers into it until the execute.
    std::vector<int16_t> nulls(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        isc::XSQLVAR& var = in[static_cast<int>(i)];
        // sqllen is a signed 16-bit field, so 32767 bytes is the limit.
        if (params[i] && params[i]->size() > 0x7fff)
            throw std::runtime_error("parameter too long for " + sql);
        var.sqltype = isc::SQL_TEXT | 1;  // the database converts text to the column's type
        var.sqlscale = 0;
        var.sqlsubtype = 0;  // character set NONE: the bytes as they are
        var.sqllen = params[i] ? static_cast<int16_t>(params[i]->size()) : 0;
        // Points at the caller's bytes without copying; the cast is needed because the field is
        // shared with output, where it is written to.
        var.sqldata = params[i] ? const_cast<char*>(params[i]->data()) : nullptr;
        nulls[i] = params[i] ? 0 : -1;
        var.sqlind = &nulls[i];
    }

    // Built before the execute so that a blob or array column is refused before the statement has
    // any effect.
    RowBuffer buffer(out);
    api.dsql_execute(status, &tr_, &statement, kDialect, params.empty() ? nullptr : in.Get());
    Check(status, "cannot execute " + sql);
    Rows rows;
    // Without result columns there is no cursor to fetch from.
    if (out.Count() == 0) return rows;
    for (;;) {
        isc::Status result = api.dsql_fetch(status, &statement, kDialect, out.Get());
        // The end of the rows arrives as a return value, so it is tested before the status is
        // checked for errors.
        if (result == isc::kFetchEnd) break;
        Check(status, "cannot fetch from " + sql);
        rows.push_back(buffer.Read(out));
    }
    return rows;
}

void IscSession::Commit() {
    // Nothing has run since the last commit, so there is nothing to do.
    if (!tr_) return;
    isc::StatusVector status{};
    client_.Api().commit_transaction(status, &tr_);
    Check(status, "cannot commit");
}

void IscSession::Drop() {
    isc::StatusVector status{};
    // The drop needs the transaction gone. If it fails, `db_` stays set and the destructor
    // detaches.
    if (tr_) client_.Api().rollback_transaction(status, &tr_);
    client_.Api().drop_database(status, &db_);
    Check(status, "cannot drop the database");
}

}  // namespace velmora::test
