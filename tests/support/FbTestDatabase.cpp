/*
 * Makes, fills and drops a Firebird database for one test, and works out from the environment and
 * pointer size which modes can run. Both constructors end in Create, which loads the client
 * library, settles the path, connection text and password for the mode, creates the database and
 * runs the schema script. Later calls rebuild their attachment parameters from those stored
 * members and open a session of their own, so no session is kept in the object. The destructor
 * attaches once more to drop the database.
 */
#include "tests/support/FbTestDatabase.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "driver/isc/ParameterBuffer.h"
#include "tests/support/FbServerInstance.h"
#include "tests/support/IscSession.h"

namespace velmora::test {
namespace {

// An unset variable and an empty one look the same to callers, which test with empty().
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Text items of a test's own making; one too long for its length byte is a
// fault of the test.
void AddText(isc::ParameterBuffer& dpb, char item, const std::string& text) {
    if (!dpb.Add(item, text)) throw std::runtime_error("parameter too long");
}

// The length is passed along because the buffer is binary: integer items such as the page size
// contain zero bytes, which would end a C string early.
std::string Bytes(const isc::ParameterBuffer& dpb) {
    return std::string(dpb.Data(), dpb.Length());
}

constexpr int32_t kPageSize = 8192;
constexpr uint16_t kDialect = 3;

}  // namespace

// Only the password and the folder are required; host and port have fallbacks in SharedFbServer
// and ServerDatabase.
std::optional<std::string> FbServerMissing() {
    if (Env("VELMORA_FB_SERVER_PASSWORD").empty() || Env("VELMORA_FB_SERVER_DBDIR").empty())
        return "no Firebird server: VELMORA_FB_SERVER_PASSWORD and VELMORA_FB_SERVER_DBDIR are "
               "not set (run through scripts/with-testbed.sh)";
    return std::nullopt;
}

// GoogleTest finds this by argument-dependent lookup and uses it to print a mode in its messages.
void PrintTo(FbMode mode, std::ostream* out) {
    *out << (mode == FbMode::kEmbedded ? "embedded" : "server");
}

FbMode DefaultFbMode() {
    // Eight-byte pointers mark a 64-bit build.
    return sizeof(void*) == 8 ? FbMode::kEmbedded : FbMode::kServer;
}

std::optional<std::string> FbModeMissing(FbMode mode) {
    if (mode == FbMode::kServer) return FbServerMissing();
    if (sizeof(void*) != 8) return "no embedded Firebird engine for 32-bit programs";
    return std::nullopt;
}

bool FbServerRequired() {
    return Env("VELMORA_REQUIRE_SERVER") == "1";
}

const char* FbClientLibrary() {
#ifdef _WIN32
    return "gds32.dll";
#else
    return "libfbclient.so.2";
#endif
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    // An empty file makes this insertion set the failbit on `text`, which does no harm since only
    // str() is read afterwards.
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // A stream that failed to open stays failed through the write, so this check reports that case
    // too.
    if (!out) throw std::runtime_error("cannot write " + path);
}

FbServerAddress SharedFbServer() {
    const std::string host = Env("VELMORA_FB_SERVER_HOST");
    return {host.empty() ? "localhost" : host, Env("VELMORA_FB_SERVER_PORT"),
            Env("VELMORA_FB_SERVER_DBDIR"), Env("VELMORA_FB_SERVER_PASSWORD")};
}

std::string ServerDatabase(const FbServerAddress& server, const std::string& unix_file) {
    // With host "localhost" and file "/db/a.fdb", port "3051" gives "localhost/3051:/db/a.fdb" and
    // an empty port gives "localhost:/db/a.fdb".
    return server.host + (server.port.empty() ? "" : "/" + server.port) + ":" + unix_file;
}

FbTestDatabase::FbTestDatabase(FbMode mode) : mode_(mode) {
    if (auto missing = FbModeMissing(mode)) throw std::runtime_error(*missing);
    // Create does not read the address in embedded mode, so a default one will do.
    Create(mode == FbMode::kServer ? SharedFbServer() : FbServerAddress{});
}

FbTestDatabase::FbTestDatabase(const FbServerAddress& server) : mode_(FbMode::kServer) {
    Create(server);
}

void FbTestDatabase::Create(const FbServerAddress& server) {
    client_ = std::make_unique<isc::Client>(FbClientLibrary());
    if (!client_->Loaded()) throw std::runtime_error(client_->Error());

    isc::ParameterBuffer dpb(isc::isc_dpb_version1);
    dpb.Add(isc::isc_dpb_page_size, kPageSize);
    dpb.Add(isc::isc_dpb_sql_dialect, int32_t{kDialect});  // the new database's dialect
    AddText(dpb, isc::isc_dpb_set_db_charset, "NONE");
    AddText(dpb, isc::isc_dpb_user_name, user_);
    if (mode_ == FbMode::kEmbedded) {
        folder_ = std::make_unique<TestFolder>();
        unix_file_ = folder_->UnixFile("test.fdb");
        // Embedded, the plain file path is itself the connection text, and password_ stays empty.
        database_ = unix_file_;
        AddText(dpb, isc::isc_dpb_config, "Providers=Engine12");
    } else {
        password_ = server.password;
        // The random name keeps databases apart when several tests or runs share the server's
        // folder.
        unix_file_ = server.dbdir + "/velmora-" + RandomName() + ".fdb";
        database_ = ServerDatabase(server, unix_file_);
        AddText(dpb, isc::isc_dpb_password, password_);
    }

    IscSession::Create(*client_, database_, Bytes(dpb), kDialect);
    // If the schema fails, the constructor never completes and the destructor will not run, so the
    // half-made database has to be dropped here before the error goes on.
    try {
        ExecuteScript(ReadFile(LocalPathOf(VELMORA_SCHEMA_FILE)));
    } catch (...) {
        IscSession(*client_, database_, Attachment()).Drop();
        throw;
    }
}

FbTestDatabase::~FbTestDatabase() {
    // An exception leaving a destructor would end the process, so a failed drop is swallowed.
    // Afterwards members go in reverse order of declaration: the client is released before the
    // folder holding the embedded file.
    try {
        IscSession(*client_, database_, Attachment()).Drop();
    } catch (const std::exception&) {
        // Still attached elsewhere (a leak of the code under test): embedded,
        // the folder goes anyway; a server file stays in the run's folder.
    }
}

std::string FbTestDatabase::Attachment() const {
    // Page size and character set belong to creation only; an attachment needs just the user and
    // either the engine choice or the password.
    isc::ParameterBuffer dpb(isc::isc_dpb_version1);
    AddText(dpb, isc::isc_dpb_user_name, user_);
    if (mode_ == FbMode::kEmbedded)
        AddText(dpb, isc::isc_dpb_config, "Providers=Engine12");
    else
        AddText(dpb, isc::isc_dpb_password, password_);
    return Bytes(dpb);
}

void FbTestDatabase::Execute(const std::string& sql, const std::vector<Value>& params) {
    // If Run throws, Commit is not reached and the session rolls back as it goes.
    IscSession session(*client_, database_, Attachment());
    session.Run(sql, params);
    session.Commit();
}

Rows FbTestDatabase::Query(const std::string& sql, const std::vector<Value>& params) {
    // There is no commit, so a statement that changes data would be lost here; use Execute for
    // those.
    IscSession session(*client_, database_, Attachment());
    return session.Run(sql, params);
}

void FbTestDatabase::ExecuteScript(const std::string& script) {
    std::string statement;
    std::istringstream lines(script);
    std::string line;
    std::string text;
    while (std::getline(lines, line)) {
        // Comment lines are removed before the split, so a ';' inside one does no harm. A comment
        // that follows code on the same line is kept, and a ';' there would still split.
        size_t start = line.find_first_not_of(" \t\r");
        if (start != std::string::npos && line.compare(start, 2, "--") == 0) continue;
        text += line + "\n";
    }
    IscSession session(*client_, database_, Attachment());
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find(';', begin);
        // The last statement may lack its ';'. For "A;\nB\n" (5 characters) the first pass ends at
        // 1 and the second starts at 2, finds none, takes up to 5 and sets `begin` to 6, which
        // ends the loop.
        if (end == std::string::npos) end = text.size();
        statement = text.substr(begin, end - begin);
        begin = end + 1;
        // The line end after the final ';' would otherwise be sent as an empty statement.
        if (statement.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        session.Run(statement, {});
        // When a later statement fails, the ones before it stay committed.
        session.Commit();
    }
}

std::unique_ptr<IscSession> FbTestDatabase::OpenSession() const {
    return std::make_unique<IscSession>(*client_, database_, Attachment());
}

void FbTestDatabase::AddHead(const std::string& head_no, const Value& head_name) {
    // Values travel as parameters, so quotes and non-ASCII bytes need no escaping, and nullopt
    // stores NULL.
    Execute("insert into VELMORA_M (HEAD_NO, HEAD_NAME) values (?, ?)", {head_no, head_name});
}

void FbTestDatabase::AddLine(const std::string& head_no, const std::string& line_no,
                             const Value& line_name) {
    Execute("insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values (?, ?, ?)",
            {head_no, line_no, line_name});
}

void FbTestDatabase::SetReadOnly(bool read_only) {
    // Embedded, gfix opens the file itself; over a server it asks the server.
    const std::string target = mode_ == FbMode::kEmbedded ? unix_file_
                                                          : "-user " + user_ + " -password '" +
                                                                password_ + "' " + database_;
    const std::string command =
        std::string("gfix -mode ") + (read_only ? "read_only " : "read_write ") + target;
    // gfix runs as a separate process, so its exit status is all that is known here; the exception
    // carries the command line instead of a database message.
    if (!RunUnixCommand(command)) throw std::runtime_error("failed: " + command);
}

}  // namespace velmora::test

#if !defined(_WIN32) && defined(__SANITIZE_ADDRESS__)
// ICU, loaded by the embedded engine, keeps its tables until the process
// ends; they are not leaks of the code under test. Nothing of the client
// library is suppressed, so a handle the code under test never frees shows.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this function by name and expects one "leak:" pattern per line.
    return "leak:libicuuc.so\nleak:libicui18n.so\n";
}
#endif
