/*
 * Wraps one driver statement so that each driver status goes through the session's Check. Except
 * for release, calls first obtain the session through Session(), which refuses an unprepared
 * statement or a closed connection. Calls that may wait on the server run inside the session's
 * Watched, while parameters, column descriptions and values go straight to the driver. For a
 * select, Execute opens the cursor, and each Fetch must succeed before Value or View reads that
 * row.
 */
#include "db/SQLStatement.h"

#include <limits>
#include <utility>

#include "db/DatabaseError.h"
#include "db/DbxSession.h"

namespace db {

// Releasing and closing the cursor end what the statement holds on the
// server (its cursor, its transaction): calls that may wait, like any other.
void ReleaseStatement::operator()(dbx_statement* stmt) const noexcept {
    session->Watched([&] { session->Api().statement_release(stmt); });
}

TSQLStatement::TSQLStatement(std::shared_ptr<TDbxSession> session, dbx_statement* stmt)
    : stmt_(stmt, ReleaseStatement{std::move(session)}) {}

// The session lives in the handle's deleter, so a default-constructed statement has none and is
// refused here before the driver sees its handle.
TDbxSession& TSQLStatement::Session() const {
    const std::shared_ptr<TDbxSession>& session = stmt_.GetDeleter().session;
    if (!session) throw EDatabaseError("The statement has not been prepared");
    session->CheckConnected();
    return *session;
}

int TSQLStatement::ParamCount() const {
    TDbxSession& s = Session();
    int32_t count = 0;
    s.Check(s.Api().param_count(stmt_.Get(), &count));
    return count;
}

void TSQLStatement::SetParam(int index, const std::optional<std::string>& bytes) {
    TDbxSession& s = Session();
    if (!bytes) {
        s.Check(s.Api().param_set_null(stmt_.Get(), index));
        return;
    }
    // The driver takes the length as int32_t, so a longer value must be refused before the cast
    // below could turn it into a wrong or negative length.
    if (bytes->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        s.Check(DBX_ERR_VALUE_TOO_LONG);
    s.Check(s.Api().param_set_text(stmt_.Get(), index, bytes->data(),
                                   static_cast<int32_t>(bytes->size())));
}

int64_t TSQLStatement::Execute() {
    int64_t rows = 0;
    Run(&rows);
    return rows;
}

void TSQLStatement::ExecuteUncounted() {
    Run(nullptr);
}

// A null `rows` is passed on as it is and tells the driver not to count.
void TSQLStatement::Run(int64_t* rows) {
    TDbxSession& s = Session();
    s.Check(s.Watched([&] { return s.Api().statement_execute(stmt_.Get(), rows); }));
}

int TSQLStatement::ColumnCount() const {
    TDbxSession& s = Session();
    int32_t count = 0;
    s.Check(s.Api().column_count(stmt_.Get(), &count));
    return count;
}

dbx_column_info TSQLStatement::Column(int index) const {
    TDbxSession& s = Session();
    dbx_column_info info{};
    s.Check(s.Api().column_info(stmt_.Get(), index, &info));
    // Never trust the driver to have ended the names.
    info.name[sizeof(info.name) - 1] = '\0';
    info.table[sizeof(info.table) - 1] = '\0';
    return info;
}

bool TSQLStatement::Fetch() {
    TDbxSession& s = Session();
    int32_t has_row = 0;
    s.Check(s.Watched([&] { return s.Api().fetch(stmt_.Get(), &has_row); }));
    return has_row != 0;
}

// Copies the bytes out of the driver's buffer, so the result outlives the next Fetch, unlike a
// View.
std::optional<std::string> TSQLStatement::Value(int index) const {
    const std::optional<std::string_view> bytes = View(index);
    if (!bytes) return std::nullopt;
    return std::string(*bytes);
}

std::optional<std::string_view> TSQLStatement::View(int index) const {
    TDbxSession& s = Session();
    const char* data = nullptr;
    int32_t length = 0, is_null = 0;
    s.Check(s.Api().column_value(stmt_.Get(), index, &data, &length, &is_null));
    if (is_null) return std::nullopt;
    // An empty value that is not NULL stays distinct from nullopt, and a null data pointer never
    // reaches the view together with a length.
    if (!data || length <= 0) return std::string_view();
    return std::string_view(data, static_cast<size_t>(length));
}

void TSQLStatement::CloseCursor() {
    TDbxSession& s = Session();
    s.Check(s.Watched([&] { return s.Api().close_cursor(stmt_.Get()); }));
}

}  // namespace db
