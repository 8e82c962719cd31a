#include "db/SQLConnection.h"

#include <algorithm>

#include "base/Text.h"
#include "db/DatabaseError.h"
#include "db/DbxIniFile.h"
#include "db/DbxSession.h"
#include "db/ParamValues.h"
#include "db/UserTexts.h"
#include "os/BusyCursor.h"
#include "os/File.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "os/Registry.h"

namespace db {
namespace {

constexpr const char* kRegistryKey = "Software\\Borland\\DBExpress";

// The registry's file `value`, taken exactly as stored, or `default_name` in
// `default_folder` when the key or the value is missing or empty. Registry
// errors are the caller's.
std::string RegistryFile(const std::string& value, const std::string& default_name,
                         const std::string& default_folder) {
    auto stored = os::ReadCurrentUserString(kRegistryKey, value);
    if (stored && !stored->empty()) return *stored;
    // With nothing stored, "dbxdrivers.ini" and the folder C:\App give the file of that name
    // inside C:\App.
    return os::JoinPath(default_folder, default_name);
}

// Levels without a case of their own, xilCUSTOM among them, go to the driver as read committed.
dbx_isolation ToDbx(TTransIsolationLevel level) {
    switch (level) {
        case TTransIsolationLevel::xilREPEATABLEREAD:
            return DBX_ISOLATION_REPEATABLE_READ;
        case TTransIsolationLevel::xilDIRTYREAD:
            return DBX_ISOLATION_DIRTY_READ;
        default:
            return DBX_ISOLATION_READ_COMMITTED;
    }
}

}  // namespace

TSQLConnection::TSQLConnection(std::string name)
    : TSQLConnection(std::move(name), os::HostExecutableFolder()) {}

TSQLConnection::TSQLConnection(std::string name, std::string default_folder)
    : Name(std::move(name)), default_folder_(std::move(default_folder)) {
    // Settled once; a registry error leaves the path empty, so the connect
    // later fails with the not-found message.
    try {
        connection_file_ =
            RegistryFile("Connection Registry File", "dbxconnections.ini", default_folder_);
    } catch (const Exception&) {
        connection_file_.clear();
    }
}

// Closing can throw, since it runs the clients' handlers, and an exception must not leave a
// destructor. ReleaseDriver follows because Close returns early when the connection does not count
// as open; after a normal close it finds no session and only resets fields.
TSQLConnection::~TSQLConnection() {
    try {
        Close();
    } catch (...) {
    }
    ReleaseDriver();
}

// Looked up again at each call, unlike connection_file_, so a registry change takes effect at the
// next connect.
std::string TSQLConnection::DriverRegistryFile() const {
    return RegistryFile("Driver Registry File", "dbxdrivers.ini", default_folder_);
}

// The state test keeps this false while DoConnect or Disconnect is still at work, even though the
// session itself may already, or still, be connected.
bool TSQLConnection::Connected() const {
    return session_ && session_->Connected() && state_ == TConnectionState::csStateOpen;
}

void TSQLConnection::SetCallWatch(TCallWatch* watch) {
    watch_ = watch;
    if (session_) session_->SetCallWatch(watch);
}

void TSQLConnection::DropLostSession() {
    if (!session_ || !session_->Lost()) return;
    // Set before the teardown and not cleared by ReleaseDriver, so it outlives the session and
    // tells the next Open that it is a reconnect.
    lost_ = true;
    Disconnect();
}

void TSQLConnection::SetConnected(bool value) {
    value ? Open() : Close();
}

void TSQLConnection::Open() {
    if (Connected()) return;
    // A lost session counts as closed, so it gets past the test above and must be cleared away
    // before OpenSession replaces session_.
    DropLostSession();
    try {
        DoConnect();
    } catch (const EDatabaseError& error) {
        // A connect can fail halfway, with a session made and the state at connecting. Releasing
        // brings the state back to closed and makes the next attempt read the parameters again.
        ReleaseDriver();
        // Still out of reach: the same text as when the link went.
        if (lost_ && error.Kind() == TDatabaseErrorKind::ConnectionLost) RaiseLost();
        throw;
    } catch (...) {
        ReleaseDriver();
        throw;
    }
    // Cleared only after a complete connect; while reconnecting fails, each further attempt still
    // counts as a reconnect.
    lost_ = false;
    // The loop runs over a copy because a handler may register or unregister clients, which would
    // invalidate iterators into clients_. The state is already open here, so handlers can use the
    // connection.
    for (TSQLConnectionClient* client : std::vector(clients_)) client->ConnectChange(true);
}

void TSQLConnection::Close() {
    // Must come before the Connected test: a lost session counts as closed, and the early return
    // would leave it and the clients' statements in place.
    DropLostSession();
    if (!Connected()) return;
    Disconnect();
}

void TSQLConnection::Disconnect() {
    // Leaving the open state first makes Connected false for the handlers called below.
    state_ = TConnectionState::csStateDisconnecting;
    try {
        // Datasets close first, releasing their statements.
        for (TSQLConnectionClient* client : std::vector(clients_)) client->ConnectChange(false);
    } catch (...) {
        ReleaseDriver();
        throw;
    }
    ReleaseDriver();
}

void TSQLConnection::ReleaseDriver() noexcept {
    key_lookup_ = TSQLStatement();
    if (session_) {
        TDbxSession::Ending ending(*session_);
        TWatchedCall watched(watch_, *session_);
        // Work not committed is dropped, as a closing connection drops it.
        if (session_->Connected() && active_transactions_ > 0)
            session_->Api().transaction_rollback(session_->Connection(), 1);
        session_->Disconnect();
    }
    session_.reset();
    active_transactions_ = 0;
    transactions_supported_ = true;
    multiple_transactions_ = false;
    params_loaded_ = false;
    state_ = TConnectionState::csStateClosed;
}

void TSQLConnection::RaiseNamed(const std::string& message, TDatabaseErrorKind kind) const {
    throw EDatabaseError::Named(Name, message, kind);
}

void TSQLConnection::RaiseLost() const {
    throw EDatabaseError::Named(Name, texts::ConnectionLost(), TDatabaseErrorKind::ConnectionLost);
}

void TSQLConnection::LoadParams() {
    if (LoadParamsOnConnect) {
        if (!params_loaded_) {
            if (!os::FileExists(connection_file_))
                throw EDatabaseError(text::Format("Driver/Connection Registry File '%s' not found",
                                                  {connection_file_}));
            Params = TDbxIniFile::Load(connection_file_).ReadSectionValues(ConnectionName);
            params_loaded_ = true;
        }
        DriverName = Params.Values("DriverName");
    }
    if (DriverName.empty()) throw EDatabaseError("Missing DriverName property");
}

// Needs DriverName, which names the section in the drivers file, so LoadParams has to run first.
// Without LoadParamsOnConnect the names already set are only tested for being blank.
void TSQLConnection::LoadDriverNames() {
    if (LoadParamsOnConnect) {
        TDbxIniFile drivers = TDbxIniFile::Load(DriverRegistryFile());
        LibraryName = drivers.ReadString(DriverName, "LibraryName");
        if (LibraryName.empty()) RaiseNamed("DLL/Shared Library Name not Set");
        VendorLib = text::Trim(drivers.ReadString(DriverName, "VendorLib"));
        if (VendorLib.empty()) RaiseNamed("DLL/Shared Library Name not Set");
        GetDriverFunc = drivers.ReadString(DriverName, "GetDriverFunc");
    } else if (text::Trim(LibraryName).empty() || text::Trim(VendorLib).empty()) {
        RaiseNamed("DLL/Shared Library Name not Set");
    }
}

void TSQLConnection::OpenSession() {
    // Loaded once by this connection, and never unloaded from the process:
    // a driver's runtime may leave kernel objects and memory behind at every
    // unload, and a later connection finds it loaded already.
    std::string library_name = text::Trim(LibraryName);
    if (!library_.Loaded() || !text::SameText(library_loaded_name_, library_name)) {
        os::Library library = os::Library::LoadPinned(library_name);
        if (!library.Loaded())
            throw EDatabaseError(text::Format("Unable to Load %s", {library_name}));
        library_ = std::move(library);
        library_loaded_name_ = library_name;
    }
    std::string function_name = text::Trim(GetDriverFunc);
    std::string vendor_lib = text::Trim(VendorLib);
    dbx::LoadedDriver loaded = dbx::LoadedDriver::Load(
        library_name, function_name, vendor_lib, text::Trim(Params.Values("ErrorResourceFile")));
    switch (loaded.Failure()) {
        case dbx::LoadFailure::None:
            break;
        case dbx::LoadFailure::Library:
            throw EDatabaseError(text::Format("Unable to Load %s", {library_name}));
        case dbx::LoadFailure::Entry:
            throw EDatabaseError(text::Format("Unable to Find Procedure %s", {function_name}));
        case dbx::LoadFailure::Driver:
            throw EDatabaseError(text::Format("Unable to Load %s", {vendor_lib}));
        case dbx::LoadFailure::Foreign:
            throw EDatabaseError(text::Format(
                "Unable to Load %s: not a driver of this interface version", {library_name}));
    }
    session_ = std::make_shared<TDbxSession>(std::move(loaded), Name);
    session_->SetCallWatch(watch_);
}

// The driver takes C strings: a value with a NUL byte would reach it cut
// short (naming another file or user). Only a damaged file holds one.
std::string TSQLConnection::DriverText(const std::string& key) const {
    // The search covers the string's full length: "db1", a NUL and "x" make five characters here,
    // but a C string reader would see only "db1".
    std::string value = Params.Values(key);
    if (value.find('\0') != std::string::npos)
        throw EDatabaseError(text::Format("Invalid character in the %s parameter", {key}));
    return value;
}

void TSQLConnection::PassOptions() {
    const dbx_api& api = session_->Api();
    dbx_connection* conn = session_->Connection();
    // The driver's answer to each option is ignored: a refused option stays
    // as the driver has it.
    auto pass_text = [&](const char* key, dbx_option option) {
        std::string value = text::Trim(DriverText(key));
        if (!value.empty()) api.set_option_text(conn, option, value.c_str());
    };
    auto pass_bool = [&](const char* key, dbx_option option) {
        std::string value = Params.Values(key);
        if (!value.empty()) api.set_option_int(conn, option, ParamIsTrue(value) ? 1 : 0);
    };
    auto pass_int = [&](const char* key, dbx_option option) {
        std::string value = Params.Values(key);
        if (!value.empty()) api.set_option_int(conn, option, ParamToInt(value));
    };

    pass_text("HostName", DBX_OPT_HOST_NAME);
    pass_text("RoleName", DBX_OPT_ROLE_NAME);
    pass_bool("WaitOnLocks", DBX_OPT_WAIT_ON_LOCKS);
    pass_bool("CommitRetain", DBX_OPT_COMMIT_RETAIN);
    pass_bool("AutoCommit", DBX_OPT_AUTO_COMMIT);
    pass_bool("BlockingMode", DBX_OPT_BLOCKING_MODE);
    pass_text("ServerCharSet", DBX_OPT_SERVER_CHARSET);

    isolation_ = TTransIsolationLevel::xilREADCOMMITTED;
    std::string isolation = Params.Values(DriverName + " TransIsolation");
    if (!isolation.empty()) {
        std::string level = text::LowerCase(text::Trim(isolation));
        if (level == "repeatableread")
            isolation_ = TTransIsolationLevel::xilREPEATABLEREAD;
        else if (level == "dirtyread")
            isolation_ = TTransIsolationLevel::xilDIRTYREAD;
        api.set_option_int(conn, DBX_OPT_ISOLATION, ToDbx(isolation_));
    }

    pass_int("SqlDialect", DBX_OPT_SQL_DIALECT);
    pass_bool("OS Authentication", DBX_OPT_OS_AUTHENTICATION);
    pass_text("Server Port", DBX_OPT_SERVER_PORT);
    pass_bool("Multiple Transaction", DBX_OPT_MULTIPLE_TRANSACTION);
    pass_bool("Trim Char", DBX_OPT_TRIM_CHAR);
    pass_text("Custom String", DBX_OPT_CUSTOM_STRING);
    pass_int("Connection Timeout", DBX_OPT_CONNECTION_TIMEOUT);
    // Our own key: how long a write waits for a row another user has locked.
    pass_int("Lock Timeout", DBX_OPT_LOCK_TIMEOUT);

    // Every parameter of the section by its name, for the settings the
    // driver reads itself (its trace); the sign-in goes with the connect
    // only. A value with a NUL byte would reach the driver cut short.
    for (int i = 0; i < Params.Count(); ++i) {
        const std::string name = text::Trim(Params.Names(i));
        const std::string value = text::Trim(Params.ValueFromIndex(i));
        if (name.empty() || text::SameText(name, "USER_NAME") || text::SameText(name, "PASSWORD") ||
            value.find('\0') != std::string::npos)
            continue;
        api.set_option_text(conn, DBX_OPT_DRIVER_PARAMETER, (name + "=" + value).c_str());
    }
}

void TSQLConnection::CheckDatabase() {
    if (text::Trim(Params.Values("Database")).empty())
        throw EDatabaseError("Missing Database property");
}

void TSQLConnection::DoConnect() {
    // Steps up to the database check change nothing in the driver.
    LoadParams();
    LoadDriverNames();
    CheckDatabase();

    state_ = TConnectionState::csStateConnecting;
    os::BusyCursor busy;
    OpenSession();
    Attach();
}

void TSQLConnection::Attach() {
    TDbxSession& session = *session_;
    const dbx_api& api = session.Api();
    dbx_connection* conn = session.Connection();

    std::string user = DriverText("USER_NAME");
    std::string password = DriverText("PASSWORD");
    std::string database = text::Trim(DriverText("Database"));
    PassOptions();
    session.Check(session.Watched(
        [&] { return api.connect(conn, database.c_str(), user.c_str(), password.c_str()); }));
    session.MarkConnected();

    char quote = 0;
    dbx_status status = api.quote_char(conn, &quote);
    if (status != DBX_ERR_NOT_SUPPORTED) session.Check(status);
    quote_char_ = status == DBX_OK ? quote : 0;

    std::string blob_size = text::Trim(Params.Values("BlobSize"));
    api.set_option_int(conn, DBX_OPT_BLOB_SIZE, blob_size.empty() ? -1 : ParamToInt(blob_size));

    int32_t supported = 1, multiple = 0;
    status = api.transaction_support(conn, &supported, &multiple);
    if (status != DBX_ERR_NOT_SUPPORTED) session.Check(status);
    transactions_supported_ = status != DBX_OK || supported != 0;
    multiple_transactions_ = status == DBX_OK && multiple != 0;

    state_ = TConnectionState::csStateOpen;
}

TTransactionDesc TSQLConnection::TransactionDesc() const {
    TTransactionDesc desc;
    // The same number that ReleaseDriver rolls back when a connection closes with work open.
    desc.TransactionID = 1;
    desc.IsolationLevel = isolation_;
    return desc;
}

void TSQLConnection::StartTransaction(const TTransactionDesc& desc) {
    // Connecting comes first because the two capability flags tested below are set by DoConnect.
    if (!Connected()) Open();
    if (!transactions_supported_) return;
    if (active_transactions_ > 0 && !multiple_transactions_)
        RaiseNamed("A transaction is already active");
    const dbx_status status = session_->Watched([&] {
        return session_->Api().transaction_start(session_->Connection(), desc.TransactionID,
                                                 ToDbx(desc.IsolationLevel));
    });
    // A driver that answers "not supported" still has the transaction counted, so the matching
    // Commit or Rollback finds one to end. A failed start throws before the count goes up.
    if (status != DBX_ERR_NOT_SUPPORTED) session_->Check(status);
    ++active_transactions_;
}

void TSQLConnection::EndTransaction(const TTransactionDesc& desc, bool commit) {
    if (!transactions_supported_) return;
    if (active_transactions_ == 0) RaiseNamed("There is no active transaction");
    if (session_ && session_->Lost()) {
        // The server rolls back what a lost attachment left; a commit never
        // sent cannot have happened.
        --active_transactions_;
        if (commit) RaiseLost();
        return;
    }
    if (!Connected()) RaiseNamed("Cannot perform this operation on a closed connection");
    const dbx_api& api = session_->Api();
    dbx_status status = DBX_OK;
    {
        TDbxSession::Ending ending(*session_);
        status = session_->Watched([&] {
            return commit ? api.transaction_commit(session_->Connection(), desc.TransactionID)
                          : api.transaction_rollback(session_->Connection(), desc.TransactionID);
        });
    }
    // The transaction is over whatever the driver answers: a commit that
    // fails is rolled back by the driver, a rollback that fails still ends it.
    --active_transactions_;
    if (status == DBX_ERR_NOT_SUPPORTED) return;
    try {
        session_->Check(status);
    } catch (const EDatabaseError& error) {
        // The link went while the commit was on its way or its answer was:
        // the server may have committed. Only what the database holds can
        // tell, once it can be reached again.
        if (commit && error.Kind() == TDatabaseErrorKind::ConnectionLost)
            RaiseNamed(texts::OutcomeUnknown(), TDatabaseErrorKind::OutcomeUnknown);
        throw;
    }
}

void TSQLConnection::Commit(const TTransactionDesc& desc) {
    EndTransaction(desc, true);
}

void TSQLConnection::Rollback(const TTransactionDesc& desc) {
    EndTransaction(desc, false);
}

// Text of "409" gives 4 * 256 + 9 = 1033. It is read from Params at each call, so it follows
// whatever was loaded last.
uint32_t TSQLConnection::LocaleCode() const {
    return ParamHexToInt(Params.Values("LocaleCode"));
}

// `entry` points to a member of the driver's function table, which lets preparing and the key
// lookup share the opening, ownership and error handling here.
TSQLStatement TSQLConnection::NewStatement(StatementEntry entry, const std::string& text) {
    if (!Connected()) Open();
    dbx_statement* stmt = nullptr;
    const dbx_status status = session_->Watched(
        [&] { return (session_->Api().*entry)(session_->Connection(), text.c_str(), &stmt); });
    TSQLStatement statement(session_, stmt);  // owns what a failed call may have handed out
    session_->Check(status);
    return statement;
}

TSQLStatement TSQLConnection::Prepare(const std::string& sql) {
    return NewStatement(&dbx_api::statement_prepare, sql);
}

// The driver's lookup is a statement with the table as its one parameter:
// prepared at the first lookup of a connect and run again for each table.
std::vector<std::string> TSQLConnection::PrimaryKeyColumns(const std::string& table) {
    // ReleaseDriver empties key_lookup_, so a statement from an earlier connect is not run again
    // on a new session.
    if (key_lookup_.Prepared() && Connected()) {
        key_lookup_.SetParam(0, table);
        key_lookup_.Execute();
    } else {
        // No Execute in this branch: the rows are fetched straight from the statement that the
        // driver's lookup returns.
        key_lookup_ = NewStatement(&dbx_api::primary_key_columns, table);
    }
    // One row per key column with the name in column 0; a null name becomes an empty string. A
    // table without rows here gives an empty list.
    std::vector<std::string> columns;
    while (key_lookup_.Fetch()) columns.push_back(key_lookup_.Value(0).value_or(std::string()));
    return columns;
}

void TSQLConnection::ShareReads(bool on) noexcept {
    if (!Connected()) return;
    // Turning it off commits the shared transaction: a call to the server.
    session_->Watched([&] {
        return session_->Api().set_option_int(session_->Connection(), DBX_OPT_SHARE_READS,
                                              on ? 1 : 0);
    });
}

// A client registered twice is still listed once, so it is told of each change once. The list does
// not own its clients.
void TSQLConnection::RegisterClient(TSQLConnectionClient* client) {
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end())
        clients_.push_back(client);
}

// Removing a client that is not listed changes nothing.
void TSQLConnection::UnRegisterClient(TSQLConnectionClient* client) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

}  // namespace db
