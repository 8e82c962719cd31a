// TSQLConnection: one connection to the database through a driver library.
//
// Known by its connection name alone: at each connect it reads its
// parameters from that section of the connections file (dbxconnections.ini)
// and the driver's library names from the drivers file (dbxdrivers.ini),
// both found through the current user's dbExpress registry key or, failing
// that, in a default folder (the host executable's). No login dialog, ever:
// the user name and password come only from the parameters.
//
// The connection's own failures raise EDatabaseError; a number that cannot
// be read raises EConvertError; the drivers file's registry lookup may raise
// os::ERegistryException.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/CallWatch.h"
#include "db/DatabaseError.h"
#include "db/SQLStatement.h"
#include "db/StringList.h"
#include "os/Library.h"

namespace db {

enum class TTransIsolationLevel { xilREADCOMMITTED, xilREPEATABLEREAD, xilDIRTYREAD, xilCUSTOM };

struct TTransactionDesc {
    uint32_t TransactionID = 0;
    uint32_t GlobalID = 0;
    TTransIsolationLevel IsolationLevel = TTransIsolationLevel::xilREADCOMMITTED;
};

enum class TConnectionState { csStateClosed, csStateConnecting, csStateOpen, csStateDisconnecting };

// A dataset working through a connection. Registered clients hear when the
// connection has opened, and are told to close (releasing their statements)
// before it disconnects. A client unregisters before it goes.
class TSQLConnectionClient {
public:
    virtual void ConnectChange(bool connected) = 0;

protected:
    ~TSQLConnectionClient() = default;
};

class TSQLConnection {
public:
    // The connections file's path is settled here, once. `default_folder`
    // is where both files are looked for when the registry names none; the
    // product leaves it to the host executable's folder.
    explicit TSQLConnection(std::string name = "SQLConnection1");
    TSQLConnection(std::string name, std::string default_folder);
    ~TSQLConnection();
    TSQLConnection(const TSQLConnection&) = delete;
    TSQLConnection& operator=(const TSQLConnection&) = delete;

    // Design-time settings.
    std::string Name;
    std::string ConnectionName;
    std::string DriverName;
    std::string LibraryName;
    std::string GetDriverFunc;
    std::string VendorLib;
    bool LoadParamsOnConnect = false;
    bool LoginPrompt = true;  // stored only: no login dialog is ever shown
    bool KeepConnection = true;
    // Ordered name=value lines; names match in any letter case.
    TStringList Params;

    // A connection that a call found lost counts as closed: the next
    // statement or transaction connects again with the same connect steps
    // (the files are read again; no login prompt). While that fails because
    // the database cannot be reached, it fails with the lost-connection text.
    void Open();
    void Close();
    bool Connected() const;
    void SetConnected(bool value);
    TConnectionState State() const { return state_; }

    // Where the files were (connections) or would now be (drivers) looked for.
    const std::string& ConnectionRegistryFile() const { return connection_file_; }
    std::string DriverRegistryFile() const;

    // Transactions: one at a time unless the driver supports several.
    // Start opens the connection when it is closed. A commit during which
    // the connection goes (its answer lost, or cut off by a Cancel) fails
    // with OutcomeUnknown: the server may or may not have committed.
    void StartTransaction(const TTransactionDesc& desc);
    void Commit(const TTransactionDesc& desc);
    void Rollback(const TTransactionDesc& desc);
    bool InTransaction() const { return active_transactions_ > 0; }
    // The level chosen from "<DriverName> TransIsolation" at the last connect.
    TTransIsolationLevel TransIsolationLevel() const { return isolation_; }
    // Transaction number 1 at the connection's isolation level. The level is
    // chosen at connect: take the description once the connection is open.
    TTransactionDesc TransactionDesc() const;

    // The identifier quote character read at connect; 0 for none.
    char QuoteChar() const { return quote_char_; }
    // "LocaleCode" read as a hexadecimal number; 0 when absent.
    uint32_t LocaleCode() const;

    // Prepares `sql` ('?' parameters), opening the connection if needed.
    TSQLStatement Prepare(const std::string& sql);
    // The primary key's column names of `table`, in key order.
    std::vector<std::string> PrimaryKeyColumns(const std::string& table);

    // On: the reads outside a transaction of the client's go on in one short
    // transaction until it is turned off, which commits it (see TSharedReads).
    // Nothing happens while not connected; the driver's answer is ignored.
    void ShareReads(bool on) noexcept;

    void RegisterClient(TSQLConnectionClient* client);
    void UnRegisterClient(TSQLConnectionClient* client);

    // Hears of every call that may wait on the server, from the next
    // connect on (not owned; null: none).
    void SetCallWatch(TCallWatch* watch);

    // The connect's steps, in the order Open takes them (Open also lets go
    // of the driver when one fails, and tells the datasets once connected).
    // The installation check takes them one at a time, to report on each.
    void LoadParams();       // the connection's section; raises without a DriverName
    void LoadDriverNames();  // the drivers file's library names of DriverName
    void CheckDatabase();    // raises without a Database parameter
    void OpenSession();      // the driver library, its entry and the client library
    void Attach();           // the options, the attach and what is read after it

private:
    void DoConnect();
    // Lets the datasets drop their statements and releases a session that
    // a call found lost.
    void DropLostSession();
    // Tells the datasets to close, then releases the driver, also when a
    // dataset's close fails.
    void Disconnect();
    void PassOptions();
    // A parameter handed to the driver; refuses a value with a NUL byte.
    std::string DriverText(const std::string& key) const;
    // Drops the driver's connection and object and every count that goes
    // with them; the driver library stays loaded.
    void ReleaseDriver() noexcept;
    void EndTransaction(const TTransactionDesc& desc, bool commit);
    [[noreturn]] void RaiseNamed(const std::string& message,
                                 TDatabaseErrorKind kind = TDatabaseErrorKind::Other) const;
    [[noreturn]] void RaiseLost() const;
    // A statement from `entry` (a prepare or a metadata call) for `text`,
    // opening the connection if needed.
    using StatementEntry = decltype(dbx_api::statement_prepare) dbx_api::*;
    TSQLStatement NewStatement(StatementEntry entry, const std::string& text);

    std::string default_folder_;
    std::string connection_file_;
    TConnectionState state_ = TConnectionState::csStateClosed;
    bool params_loaded_ = false;
    os::Library library_;
    std::string library_loaded_name_;
    std::shared_ptr<TDbxSession> session_;
    char quote_char_ = 0;
    TTransIsolationLevel isolation_ = TTransIsolationLevel::xilREADCOMMITTED;
    bool transactions_supported_ = true;
    bool multiple_transactions_ = false;
    int active_transactions_ = 0;
    std::vector<TSQLConnectionClient*> clients_;
    TCallWatch* watch_ = nullptr;
    bool lost_ = false;         // the link went away and has not been made again
    TSQLStatement key_lookup_;  // see PrimaryKeyColumns
};

// While one lives, the reads on the connection outside a transaction of the
// client's share one short transaction, committed when it goes: a burst of
// reads (a dataset's open and the reads its handlers set off) then costs
// one start and one commit instead of one of each per read.
class TSharedReads {
public:
    explicit TSharedReads(TSQLConnection& connection) : connection_(connection) {
        connection_.ShareReads(true);
    }
    ~TSharedReads() { connection_.ShareReads(false); }
    TSharedReads(const TSharedReads&) = delete;
    TSharedReads& operator=(const TSharedReads&) = delete;

private:
    TSQLConnection& connection_;
};

}  // namespace db
