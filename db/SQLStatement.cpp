#include "db/SQLStatement.h"

#include <limits>
#include <utility>

#include "db/DatabaseError.h"
#include "db/DbxSession.h"

namespace db {

TSQLStatement::TSQLStatement(std::shared_ptr<TDbxSession> session, dbx_statement* stmt)
    : session_(std::move(session)), stmt_(stmt) {}

TSQLStatement::~TSQLStatement() {
    Release();
}

TSQLStatement::TSQLStatement(TSQLStatement&& other) noexcept
    : session_(std::move(other.session_)), stmt_(std::exchange(other.stmt_, nullptr)) {}

TSQLStatement& TSQLStatement::operator=(TSQLStatement&& other) noexcept {
    if (this != &other) {
        Release();
        session_ = std::move(other.session_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void TSQLStatement::Release() noexcept {
    // The statement goes before the session that may release its connection.
    if (stmt_) session_->Api().statement_release(std::exchange(stmt_, nullptr));
    session_.reset();
}

const TDbxSession& TSQLStatement::Session() const {
    if (!session_) throw EDatabaseError("The statement has not been prepared");
    session_->CheckConnected();
    return *session_;
}

int TSQLStatement::ParamCount() const {
    const TDbxSession& s = Session();
    int32_t count = 0;
    s.Check(s.Api().param_count(stmt_, &count));
    return count;
}

void TSQLStatement::SetParam(int index, const std::optional<std::string>& bytes) {
    const TDbxSession& s = Session();
    if (!bytes) {
        s.Check(s.Api().param_set_null(stmt_, index));
        return;
    }
    if (bytes->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        s.Check(DBX_ERR_VALUE_TOO_LONG);
    s.Check(
        s.Api().param_set_text(stmt_, index, bytes->data(), static_cast<int32_t>(bytes->size())));
}

int64_t TSQLStatement::Execute() {
    int64_t rows = 0;
    Run(&rows);
    return rows;
}

void TSQLStatement::ExecuteUncounted() {
    Run(nullptr);
}

void TSQLStatement::Run(int64_t* rows) {
    const TDbxSession& s = Session();
    s.Check(session_->Watched([&] { return s.Api().statement_execute(stmt_, rows); }));
}

int TSQLStatement::ColumnCount() const {
    const TDbxSession& s = Session();
    int32_t count = 0;
    s.Check(s.Api().column_count(stmt_, &count));
    return count;
}

dbx_column_info TSQLStatement::Column(int index) const {
    const TDbxSession& s = Session();
    dbx_column_info info{};
    s.Check(s.Api().column_info(stmt_, index, &info));
    // Never trust the driver to have ended the names.
    info.name[sizeof(info.name) - 1] = '\0';
    info.table[sizeof(info.table) - 1] = '\0';
    return info;
}

bool TSQLStatement::Fetch() {
    const TDbxSession& s = Session();
    int32_t has_row = 0;
    s.Check(session_->Watched([&] { return s.Api().fetch(stmt_, &has_row); }));
    return has_row != 0;
}

std::optional<std::string> TSQLStatement::Value(int index) const {
    const TDbxSession& s = Session();
    const char* data = nullptr;
    int32_t length = 0, is_null = 0;
    s.Check(s.Api().column_value(stmt_, index, &data, &length, &is_null));
    if (is_null) return std::nullopt;
    if (!data || length <= 0) return std::string();
    return std::string(data, static_cast<size_t>(length));
}

void TSQLStatement::CloseCursor() {
    const TDbxSession& s = Session();
    s.Check(s.Api().close_cursor(stmt_));
}

}  // namespace db
