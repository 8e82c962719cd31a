// A fresh Firebird database for one test, made through the vendor client
// API (isc_create_database) and dropped when the object goes.
//
//   FbTestDatabase db;                        // embedded, in a folder of its own
//   db.AddHead("H1", "\xb0\xbc");             // VELMORA_M row
//   auto rows = db.Query("select HEAD_NAME from VELMORA_M");
//   settings["Database"] = db.Database();     // what a connection opens
//
// The client library is the one the product loads on this platform:
// "libfbclient.so.2" natively, "gds32.dll" (our Wine bridge to the native
// client) under Wine. Databases have 8 KB pages, SQL dialect 3, the default
// character set NONE (text bytes pass unchanged) and the tables of
// schema/velmora.sql.
//
// Embedded mode (the default) forces the in-process engine
// ("Providers=Engine12"), so it never reaches a server by accident.
// Server mode creates the database through the test bed's Firebird server
// (scripts/with-testbed.sh: VELMORA_FB_SERVER_HOST and VELMORA_FB_SERVER_PORT,
// the client's defaults when unset), in the folder VELMORA_FB_SERVER_DBDIR,
// as SYSDBA with the password in VELMORA_FB_SERVER_PASSWORD. A test that
// wants the server starts with VELMORA_NEED_FB_SERVER().
// 32-bit builds have no embedded engine: their default mode is the server.
//
// Every call attaches, works in its own transaction and detaches again, so
// the test holds no attachment between calls (the code under test and other
// processes are free to open the file). Failures throw std::runtime_error
// with the database's own message.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "driver/isc/IscClient.h"
#include "tests/support/TestFolder.h"

namespace velmora::test {

class IscSession;

// A column or parameter value: its bytes, or nullopt for NULL.
using Value = std::optional<std::string>;
using Row = std::vector<Value>;
using Rows = std::vector<Row>;

enum class FbMode { kEmbedded, kServer };
void PrintTo(FbMode mode, std::ostream* out);

// The mode of a test that names none: embedded in 64-bit builds; over the
// server in 32-bit ones, which have no embedded engine (the 32-bit engine
// package cannot be installed beside the 64-bit one).
FbMode DefaultFbMode();

// Why `mode` cannot run here, or nullopt: the server's variables are not
// set, or embedded in a 32-bit build.
std::optional<std::string> FbModeMissing(FbMode mode);
std::optional<std::string> FbServerMissing();
// VELMORA_REQUIRE_SERVER=1: a missing server fails the test instead of
// skipping it (the full test run sets it).
bool FbServerRequired();

// A Firebird server to make databases on: its host and port (empty: the
// client's default), a folder it may create files in, SYSDBA's password.
struct FbServerAddress {
    std::string host = "localhost";
    std::string port;
    std::string dbdir;
    std::string password;
};
// The test bed's server, from the VELMORA_FB_SERVER_* variables.
FbServerAddress SharedFbServer();
// What a client opens for the database file `unix_file` on `server`:
// "host/port:file", or "host:file" on the client's default port.
std::string ServerDatabase(const FbServerAddress& server, const std::string& unix_file);

// The client library name of this platform.
const char* FbClientLibrary();

class FbTestDatabase {
public:
    explicit FbTestDatabase(FbMode mode = DefaultFbMode());
    // A database on `server` (server mode).
    explicit FbTestDatabase(const FbServerAddress& server);
    ~FbTestDatabase();
    FbTestDatabase(const FbTestDatabase&) = delete;
    FbTestDatabase& operator=(const FbTestDatabase&) = delete;

    FbMode Mode() const { return mode_; }
    // The text for a "Database" setting: the file's (Unix) path embedded,
    // "host/port:/dir/file.fdb" over the server.
    const std::string& Database() const { return database_; }
    // Embedded: "SYSDBA" and an empty password (the engine checks neither).
    const std::string& User() const { return user_; }
    const std::string& Password() const { return password_; }
    // The database file as the native engine sees it.
    const std::string& UnixFile() const { return unix_file_; }

    // Runs one statement with `?` parameters (passed as text, converted by
    // the database), committed on success.
    void Execute(const std::string& sql, const std::vector<Value>& params = {});
    // Runs a select; every column comes back as text (CHAR and VARCHAR bytes
    // unchanged, numbers and dates in the database's text form).
    Rows Query(const std::string& sql, const std::vector<Value>& params = {});
    // Statements separated by ';', lines starting with "--" skipped; each
    // statement committed on its own (DDL then data works in one script).
    // A plain splitter: no ';' inside a statement (no PSQL bodies).
    void ExecuteScript(const std::string& script);

    // Another user's attachment, holding its own transaction open until it
    // commits or goes (rolled back): for locks and uncommitted rows.
    std::unique_ptr<IscSession> OpenSession() const;

    void AddHead(const std::string& head_no, const Value& head_name);
    void AddLine(const std::string& head_no, const std::string& line_no, const Value& line_name);

    // Makes the database read-only, or writable again, from outside as its
    // owner would (gfix -mode); nothing may be attached to it meanwhile.
    void SetReadOnly(bool read_only);

private:
    void Create(const FbServerAddress& server);
    // The parameter buffer of an attachment in this mode.
    std::string Attachment() const;

    FbMode mode_;
    std::unique_ptr<TestFolder> folder_;  // embedded only
    std::unique_ptr<isc::Client> client_;
    std::string database_;
    std::string user_ = "SYSDBA";
    std::string password_;
    std::string unix_file_;
};

// Reads a whole file (a local path). Throws std::runtime_error.
std::string ReadFile(const std::string& path);
// Writes `content` as the whole file, byte for byte. Throws std::runtime_error.
void WriteFile(const std::string& path, const std::string& content);

}  // namespace velmora::test

// First statement of a test that needs `mode` (VELMORA_NEED_FB_SERVER():
// the server; VELMORA_NEED_FB(DefaultFbMode()): whatever the build
// uses by default): skips the test when the mode cannot run here. A missing
// server fails the test instead under VELMORA_REQUIRE_SERVER=1.
#define VELMORA_NEED_FB(mode)                                                                      \
    do {                                                                                           \
        if (auto velmora_missing = ::velmora::test::FbModeMissing(mode)) {                         \
            if ((mode) == ::velmora::test::FbMode::kServer && ::velmora::test::FbServerRequired()) \
                FAIL() << *velmora_missing;                                                        \
            GTEST_SKIP() << *velmora_missing;                                                      \
        }                                                                                          \
    } while (0)
#define VELMORA_NEED_FB_SERVER() VELMORA_NEED_FB(::velmora::test::FbMode::kServer)
