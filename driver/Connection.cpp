#include "driver/Connection.h"

#include "driver/DriverError.h"
#include "driver/ErrorKind.h"
#include "driver/Statement.h"
#include "driver/isc/ParameterBuffer.h"

namespace dbx {

namespace {

// "path", "host:path" or "host/port:path". A path with a drive letter
// ("C:\...") has no host in front of it.
bool NamesServer(const std::string& database) {
    const auto colon = database.find(':');
    return colon != std::string::npos && colon > 1;
}

std::string AttachString(const std::string& database, const Options& options) {
    if (options.host_name.empty() || NamesServer(database)) return database;
    std::string server = options.host_name;
    if (!options.server_port.empty()) server += "/" + options.server_port;
    return server + ":" + database;
}

void AddText(isc::ParameterBuffer& dpb, char item, const std::string& value, const char* what) {
    if (!dpb.Add(item, value))
        throw DriverError(DBX_ERR_VALUE_TOO_LONG,
                          std::string("The ") + what + " is longer than 255 bytes");
}

}  // namespace

Connection::~Connection() {
    Disconnect();
}

void Connection::SetOption(int32_t option, int32_t value) {
    if (Connected() && Options::TakesEffectAtConnect(option))
        throw DriverError(DBX_ERR_ALREADY_CONNECTED, "This option must be set before connecting");
    EndKept();  // it was started with the options before
    options_.Set(option, value);
}

void Connection::SetOption(int32_t option, const char* value) {
    if (Connected() && Options::TakesEffectAtConnect(option))
        throw DriverError(DBX_ERR_ALREADY_CONNECTED, "This option must be set before connecting");
    EndKept();
    options_.Set(option, value);
}

void Connection::Connect(const std::string& database, const std::string& user,
                         const std::string& password) {
    if (Connected()) throw DriverError(DBX_ERR_ALREADY_CONNECTED, "Already connected");
    isc::ParameterBuffer dpb(isc::isc_dpb_version1);
    if (!options_.os_authentication) {
        AddText(dpb, isc::isc_dpb_user_name, user, "user name");
        AddText(dpb, isc::isc_dpb_password, password, "password");
    }
    if (!options_.role_name.empty())
        AddText(dpb, isc::isc_dpb_sql_role_name, options_.role_name, "role name");
    if (!options_.server_charset.empty())
        AddText(dpb, isc::isc_dpb_lc_ctype, options_.server_charset, "character set name");
    dpb.Add(isc::isc_dpb_sql_dialect, options_.sql_dialect);
    // Always bounded: a server that accepts the connection and then answers
    // nothing would hold the host for the client's own default (minutes),
    // and no cancel reaches an attachment that does not exist yet.
    dpb.Add(isc::isc_dpb_connect_timeout, options_.connection_timeout > 0
                                              ? options_.connection_timeout
                                              : Options::kDefaultConnectTimeout);

    const std::string target = AttachString(database, options_);
    if (target.size() > 32767)
        throw DriverError(DBX_ERR_VALUE_TOO_LONG, "The database name is too long");
    isc::Attachment attachment(Api());
    isc::StatusVector status{};
    Api().attach_database(status, static_cast<int16_t>(target.size()), target.data(),
                          attachment.Out(), dpb.Length(), dpb.Data());
    Check(status);
    attachment_ = std::move(attachment);
    cancel_target_ = attachment_.Get();
}

void Connection::Disconnect() noexcept {
    for (Statement* statement : statements_) statement->Orphan();
    statements_.clear();
    EndKept();
    if (!client_active_ && transaction_) {
        // A retained context holds no uncommitted work: end it cleanly.
        isc::StatusVector status{};
        Api().commit_transaction(status, transaction_.Out());
    }
    transaction_.Reset();
    set_aside_.clear();  // each rolled back once more; the detach ends what is left
    client_active_ = false;
    // Cancel() may still end the detach itself: a frozen server answers it
    // no more than any other call. The client library tells a handle that
    // went meanwhile from a live one.
    attachment_.Reset();
    cancel_target_ = isc::Handle{};
}

bool Connection::Cancel(bool force) noexcept {
    isc::Handle target = cancel_target_;
    if (target == isc::Handle{} || !Api().cancel_operation) return false;
    // Nothing running gives "nothing to cancel": not a failure of ours.
    isc::StatusVector status{};
    Api().cancel_operation(status, &target, force ? isc::fb_cancel_abort : isc::fb_cancel_raise);
    return true;
}

isc::Handle* Connection::Database() {
    if (!Connected()) throw DriverError(DBX_ERR_NOT_CONNECTED, "Not connected");
    return attachment_.Out();
}

isc::Transaction Connection::Begin(int32_t isolation, bool autocommit) {
    isc::ParameterBuffer tpb(isc::isc_tpb_version3);
    tpb.Add(isc::isc_tpb_write);
    if (autocommit) tpb.Add(isc::isc_tpb_autocommit);
    if (isolation == DBX_ISOLATION_REPEATABLE_READ) {
        tpb.Add(isc::isc_tpb_concurrency);
    } else {
        // Firebird has no dirty read: it gets read committed, the nearest
        // level that never shows uncommitted rows.
        tpb.Add(isc::isc_tpb_read_committed);
        tpb.Add(isc::isc_tpb_rec_version);
    }
    if (options_.wait_on_locks) {
        tpb.Add(isc::isc_tpb_wait);
        tpb.Add(isc::isc_tpb_lock_timeout, options_.lock_timeout);
    } else {
        tpb.Add(isc::isc_tpb_nowait);
    }

    isc::TransactionBlock block{Database(), tpb.Length(), tpb.Data()};
    isc::Transaction transaction(Api());
    isc::StatusVector status{};
    Api().start_multiple(status, transaction.Out(), 1, &block);
    Check(status);
    return transaction;
}

isc::Transaction Connection::BeginShort() {
    if (kept_) return std::move(kept_);
    return Begin(options_.isolation, false);
}

void Connection::KeepForNext(isc::Transaction transaction) {
    EndKept();
    kept_ = std::move(transaction);
}

void Connection::EndKept() noexcept {
    if (!kept_) return;
    isc::StatusVector status{};
    Api().commit_transaction(status, kept_.Out());
    kept_.Reset();
}

void Connection::EndRetained() {
    if (client_active_ || !transaction_) return;
    isc::StatusVector status{};
    Api().commit_transaction(status, transaction_.Out());
    transaction_.Reset();
    Check(status);
}

void Connection::StartTransaction(uint32_t id, int32_t isolation) {
    if (!Connected()) throw DriverError(DBX_ERR_NOT_CONNECTED, "Not connected");
    if (client_active_)
        throw DriverError(DBX_ERR_TRANSACTION_ACTIVE, "A transaction is already active");
    if (isolation < DBX_ISOLATION_READ_COMMITTED || isolation > DBX_ISOLATION_DIRTY_READ)
        throw DriverError(DBX_ERR_INVALID_PARAMETER, "Invalid isolation level");
    EndKept();  // the client's work goes in a transaction of its own
    RetrySetAside();
    if (transaction_ && transaction_isolation_ != isolation) EndRetained();
    if (!transaction_) transaction_ = Begin(isolation, options_.auto_commit);
    client_active_ = true;
    transaction_id_ = id;
    transaction_isolation_ = isolation;
}

void Connection::Commit(uint32_t id) {
    if (!Connected()) throw DriverError(DBX_ERR_NOT_CONNECTED, "Not connected");
    if (!client_active_ || id != transaction_id_)
        throw DriverError(DBX_ERR_NO_TRANSACTION, "There is no active transaction");
    isc::StatusVector status{};
    if (options_.commit_retain) {
        Api().commit_retaining(status, transaction_.Out());
    } else {
        Api().commit_transaction(status, transaction_.Out());
    }
    client_active_ = false;
    if (!isc::Failed(status)) return;
    // Firebird keeps a transaction whose commit failed, with its work: it is
    // rolled back once the failure has been read, also when reading it runs
    // out of memory.
    struct RollBackOnExit {
        Connection& connection;
        ~RollBackOnExit() {
            isc::StatusVector ignored{};
            connection.RollBack(ignored);
        }
    } roll_back{*this};
    throw Error(status);
}

void Connection::Rollback(uint32_t id) {
    if (!Connected()) throw DriverError(DBX_ERR_NOT_CONNECTED, "Not connected");
    if (!client_active_ || id != transaction_id_)
        throw DriverError(DBX_ERR_NO_TRANSACTION, "There is no active transaction");
    // A failed rollback still ends the transaction for the client.
    client_active_ = false;
    isc::StatusVector status{};
    if (!RollBack(status)) throw Error(status);
}

bool Connection::RollBack(isc::Status* status) noexcept {
    Api().rollback_transaction(status, transaction_.Out());
    if (!isc::Failed(status)) return true;
    try {
        set_aside_.push_back(std::move(transaction_));
    } catch (...) {
        // No memory to keep it: tried once more as it goes, else the detach ends it.
        transaction_.Reset();
    }
    return false;
}

void Connection::RetrySetAside() noexcept {
    std::erase_if(set_aside_, [&](isc::Transaction& transaction) {
        isc::StatusVector status{};
        Api().rollback_transaction(status, transaction.Out());
        return !isc::Failed(status);  // the client cleared the handle
    });
}

DriverError Connection::Error(const isc::Status* status, bool wait_ran_out) const {
    // The transaction the failing call ran in: the client's, or a short one
    // at the connection's level.
    const int32_t isolation = client_active_ ? transaction_isolation_ : options_.isolation;
    const bool holder_still_active =
        isolation != DBX_ISOLATION_REPEATABLE_READ && (!options_.wait_on_locks || wait_ran_out);
    return DriverError(DBX_ERR_DATABASE, client_->Interpret(status),
                       ErrorKindOf(status, holder_still_active));
}

void Connection::CheckExecute(const isc::Status* status,
                              std::chrono::steady_clock::duration took) const {
    if (!isc::Failed(status)) return;
    // Firebird ends a wait for a row with the same codes whether its holder
    // committed meanwhile or the lock timeout ran out with the holder still
    // active; only the time tells them apart. Its lock manager ends the wait
    // up to a second early.
    const bool ran_out =
        options_.wait_on_locks && took >= std::chrono::seconds(options_.lock_timeout - 1);
    throw Error(status, ran_out);
}

void Connection::Check(const isc::Status* status) const {
    if (isc::Failed(status)) throw Error(status);
}

}  // namespace dbx
