// A connection's trace: what the client asked of the driver and what came
// back, one line an event, appended to the file that the connection's
// "Trace File" parameter names, as a driver manager's trace is kept. Every
// line begins with its local time and the run it belongs to ("process id.
// attach number"). The file is UTF-8; past "Trace Size" KB it starts over.
//
// Off without a file, and then nothing is formatted. Tracing never changes
// a call's outcome: a line that cannot be written is dropped.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/DriverError.h"
#include "driver/Options.h"

namespace dbx {

class Trace {
public:
    bool On() const { return !file_.empty(); }

    // At every connect: the file and size of `options`, and the next attach
    // number of the process (a later one is a reconnect).
    void Begin(const Options& options);

    // `event` is in the client's code page (statements, values and the
    // database's messages as they passed); written as UTF-8.
    void Write(std::string_view event) noexcept;
    // The line of one call that took `took`: `event`, and when the call
    // failed with `status`, the failure's kind and text.
    void Call(const std::string& event, dbx_status status, const LastFailure* failure,
              std::chrono::steady_clock::duration took) noexcept;

    // A statement's number within this connection, for its lines.
    uint32_t NextStatement() { return ++statements_; }
    bool Reconnect() const { return attach_ > 1; }

private:
    std::mutex writing_;  // a cancel writes from another thread
    std::string file_;
    uint64_t limit_ = 0;
    std::string run_;
    uint32_t attach_ = 0;
    uint32_t statements_ = 0;
};

// What a statement's lines show of it, kept only while its connection
// traces.
struct TracedStatement {
    uint32_t number = 0;
    std::string sql;
    std::vector<std::optional<std::string>> params;

    // The value parameter `index` was given (nullopt: null).
    void Param(int32_t index, std::optional<std::string> value) {
        if (index >= 0 && static_cast<size_t>(index) < params.size())
            params[static_cast<size_t>(index)] = std::move(value);
    }
    // "s<number> '<sql>' ['value', null, ...]".
    std::string Text() const;
    // Its execute opened a cursor: rows are counted from now.
    void CursorOpened();
    void RowFetched() {
        if (fetched_) ++*fetched_;
    }
    // The line of the cursor's end (its rows and time), once; "" when no
    // cursor of it is counted.
    std::string RowsEnd();

private:
    std::optional<int64_t> fetched_;
    std::chrono::steady_clock::time_point opened_;
};

// The events' words.
std::string Quoted(std::string_view value);  // in single quotes, quotes doubled
// " -> ok" for a call that succeeded with nothing more to tell.
std::string Done(bool ok);
// The connect's line: the server and the sign-in, never the password.
std::string ConnectEvent(const Options& options, bool reconnect, const char* database,
                         const char* user);
const char* IsolationName(int32_t isolation);

}  // namespace dbx
