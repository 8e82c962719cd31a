// A connection's trace: what the client asked of the driver and what came
// back, one line an event, appended to the file that the connection's
// "Trace File" parameter names, as a driver manager's trace is kept. Every
// line begins with its local time and the run it belongs to ("process id.
// attach number"). The file is UTF-8; past "Trace Size" KB it starts over.
//
// Off without a file, and then nothing is formatted. Tracing never changes
// a call's outcome: a line that cannot be written is dropped.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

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

// `value` as a trace shows a text: in single quotes, quotes doubled.
std::string Quoted(std::string_view value);

}  // namespace dbx
