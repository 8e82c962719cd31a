// One attachment to a database with its options and the one transaction a
// client may have open at a time. Statements run in that transaction, or in
// a short one of their own when none is open (auto-commit).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "driver/DriverError.h"
#include "driver/Options.h"
#include "driver/isc/Handles.h"
#include "driver/isc/IscClient.h"

namespace dbx {

class Statement;

class Connection {
public:
    // Shares the client library with the driver object, so either may be
    // released first.
    explicit Connection(std::shared_ptr<const isc::Client> client) : client_(std::move(client)) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void SetOption(int32_t option, int32_t value);
    void SetOption(int32_t option, const char* value);
    void Connect(const std::string& database, const std::string& user, const std::string& password);
    void Disconnect() noexcept;
    bool Connected() const { return static_cast<bool>(attachment_); }

    // '"' in dialect 3; dialect 1 has no quoted identifiers (0).
    char QuoteChar() const { return options_.sql_dialect >= 3 ? '"' : 0; }

    void StartTransaction(uint32_t id, int32_t isolation);
    void Commit(uint32_t id);
    void Rollback(uint32_t id);

    // For statements.
    const isc::ClientFunctions& Api() const { return client_->Api(); }
    const Options& Settings() const { return options_; }
    isc::Handle* Database();
    // The client's open transaction, or nullptr.
    isc::Transaction* OpenTransaction() { return client_active_ ? &transaction_ : nullptr; }
    // A transaction of its own for one statement, at the connection's level:
    // the one a catalogue lookup left, else a new one.
    isc::Transaction BeginShort();
    // A catalogue lookup's short transaction, or a read's while reads are
    // shared (DBX_OPT_SHARE_READS), which did nothing but read: kept for the
    // next statement that needs one of its own, so that the lookup and the
    // read it serves (the provider asks for a table's key just before
    // reading the table) share one start and one commit.
    void KeepForNext(isc::Transaction transaction);
    // Throws DriverError with the database's text and the failure's kind
    // when `status` failed.
    void Check(const isc::Status* status) const;
    // Check() for a statement's execute that took `took`, which may have
    // waited for a row another transaction holds.
    void CheckExecute(const isc::Status* status, std::chrono::steady_clock::duration took) const;
    void Register(Statement* statement) { statements_.insert(statement); }
    void Unregister(Statement* statement) { statements_.erase(statement); }

    LastFailure& Failure() { return failure_; }

    // Cancels the call running on this connection from another thread
    // (dbx_api::cancel). False when there is nothing to cancel with.
    bool Cancel(bool force) noexcept;

private:
    isc::Transaction Begin(int32_t isolation, bool autocommit);
    // `wait_ran_out`: the failing call waited for a row to the lock timeout.
    DriverError Error(const isc::Status* status, bool wait_ran_out = false) const;
    void EndRetained();
    // Commits the kept lookup transaction, if any; it holds no work.
    void EndKept() noexcept;
    // Rolls back the transaction; false (with `status`) when that failed.
    bool RollBack(isc::Status* status) noexcept;
    // Rolls back each transaction set aside; those that fail again stay.
    void RetrySetAside() noexcept;

    std::shared_ptr<const isc::Client> client_;
    Options options_;
    isc::Attachment attachment_;
    // With CommitRetain a commit keeps the transaction's context (and its
    // open cursors); the handle then stays here, no longer the client's.
    isc::Transaction transaction_;
    // Transactions whose rollback failed: Firebird keeps each open until one
    // succeeds (and refuses to detach meanwhile), so they are rolled back
    // again before the next one starts, kept while that fails too, and once
    // more at disconnect.
    std::vector<isc::Transaction> set_aside_;
    bool client_active_ = false;
    // What KeepForNext kept; never the client's.
    isc::Transaction kept_;
    uint32_t transaction_id_ = 0;
    int32_t transaction_isolation_ = 0;
    std::set<Statement*> statements_;
    LastFailure failure_;
    // The attachment's handle for Cancel(), read on another thread: set
    // once attached, cleared once detached.
    std::atomic<isc::Handle> cancel_target_{};
};

}  // namespace dbx
