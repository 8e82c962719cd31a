/*
 * Builds one text line per driver event and appends it to the trace file. Begin takes over the
 * settings and must run before Write has anywhere to go. Call adds outcome and duration to an
 * event and passes it to Write, which stamps it with time and run. TracedStatement, ConnectEvent
 * and the small helpers supply the event texts. Failures to build a line are swallowed, so tracing
 * does not make a driver call fail.
 */
#include "driver/Trace.h"

#include <atomic>
#include <cstdio>

#include "os/CodePage.h"
#include "os/File.h"
#include "os/Process.h"

namespace dbx {
namespace {

// Counted for the process: the driver library is never unloaded from it
// (the connection component pins it), so a later dialog's attach reads as
// a reconnect. The trace's only state beyond its connection.
uint32_t NextAttach() {
    static std::atomic<uint32_t> attaches{0};
    // The atomic increment gives connections that attach at the same time different numbers,
    // starting at 1.
    return ++attaches;
}

// The database's messages come in several lines: one line an event.
std::string OneLine(const std::string& text) {
    std::string line;
    // A run of line breaks adds its separator at its last character, and just when text follows.
    // So "a\r\nb\n" becomes "a / b", with nothing for the break at the end.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
        } else if (i + 1 < text.size() && text[i + 1] != '\r' && text[i + 1] != '\n') {
            line += " / ";
        }
    }
    return line;
}

// The text starts with a blank so that callers can append it directly: 1,234,567 nanoseconds give
// " (1.2 ms)".
std::string Milliseconds(std::chrono::steady_clock::duration took) {
    char text[32];
    std::snprintf(text, sizeof text, " (%.1f ms)",
                  std::chrono::duration<double, std::milli>(took).count());
    return text;
}

const char* KindName(dbx_error_kind kind) {
    switch (kind) {
        case DBX_KIND_REFUSED:
            return "refused";
        case DBX_KIND_CONFLICT:
            return "conflict";
        case DBX_KIND_LOCK_CONFLICT:
            return "lock conflict";
        case DBX_KIND_CONNECTION_LOST:
            return "connection lost";
        case DBX_KIND_CANCELLED:
            return "cancelled";
        default:
            return "other";
    }
}

}  // namespace

void Trace::Begin(const Options& options) {
    file_ = options.trace_file;
    // The size is in KB and is widened before multiplying: 1024 gives 1,048,576 bytes, while
    // 2,097,152 would already overflow 32 bits.
    limit_ = static_cast<uint64_t>(options.trace_size) * 1024;
    // A number is taken even with the trace off, so numbers count attachments, not traces. The
    // second one in process 4120 writes as run "4120.2".
    attach_ = NextAttach();
    if (On()) run_ = std::to_string(os::CurrentProcessId()) + "." + std::to_string(attach_);
}

void Trace::Write(std::string_view event) noexcept {
    if (!On()) return;
    try {
        // The event is flattened before the closing line break is added, which keeps one event on
        // one line. All this happens outside the lock, which covers just the append.
        const std::string line = os::LocalTimeText(std::chrono::system_clock::now()) + " run " +
                                 run_ + " " + OneLine(os::AnsiToUtf8(event)) + "\r\n";
        const std::lock_guard<std::mutex> lock(writing_);
        os::AppendWithinLimit(file_, line, limit_);
    } catch (...) {
        // Out of memory: this line is dropped, the call goes on.
    }
}

void Trace::Call(const std::string& event, dbx_status status, const LastFailure* failure,
                 std::chrono::steady_clock::duration took) noexcept {
    // Callers may pass on an empty text, such as RowsEnd gives when no cursor was open.
    if (event.empty()) return;
    // The method is noexcept, so an allocation failure that escaped from building the line would
    // end the process.
    try {
        std::string line = event;
        if (status != DBX_OK) {
            // A failure reads "event -> error conflict (5): text (3.2 ms)" for status 5. Without a
            // recorded failure the kind is "other" and the text is missing. Success adds just the
            // time.
            line.append(" -> error ").append(KindName(failure ? failure->kind : DBX_KIND_OTHER));
            line.append(" (").append(std::to_string(status)).append("): ");
            if (failure) line += failure->text;
        }
        Write(line + Milliseconds(took));
    } catch (...) {
    }
}

// Statement 3 with two parameters, the second null, reads: s3 'update t set a=?, b=?' ['it''s',
// null]. Without parameters the brackets are left out.
std::string TracedStatement::Text() const {
    std::string text = "s";
    text.append(std::to_string(number)).append(" ").append(Quoted(sql));
    if (params.empty()) return text;
    text += " [";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i > 0) text += ", ";
        text += params[i] ? Quoted(*params[i]) : "null";
    }
    return text + "]";
}

void TracedStatement::CursorOpened() {
    // Zero differs from empty here: a cursor that returns no rows still gets its "0 rows" line
    // from RowsEnd.
    fetched_ = 0;
    opened_ = std::chrono::steady_clock::now();
}

std::string TracedStatement::RowsEnd() {
    if (!fetched_) return {};
    std::string line = "fetched s";
    line.append(std::to_string(number)).append(": ").append(std::to_string(*fetched_));
    line.append(" rows").append(Milliseconds(std::chrono::steady_clock::now() - opened_));
    // Emptying the count makes the line appear once per cursor, even if the end is reported twice.
    // The time runs from opening to here, including what the caller did between fetches.
    fetched_.reset();
    return line;
}

std::string Quoted(std::string_view value) {
    std::string quoted = "'";
    for (const char c : value) {
        quoted += c;
        // An inner quote is doubled, as in SQL, so the end of the value stays recognizable.
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

std::string Done(bool ok) {
    return ok ? " -> ok" : "";
}

std::string ConnectEvent(const Options& options, bool reconnect, const char* database,
                         const char* user) {
    std::string text = reconnect ? "reconnect" : "connect";
    // " name='value'", left out when empty unless `always`.
    auto add = [&text](const char* name, std::string_view value, bool always = false) {
        if (value.empty() && !always) return;
        text.append(" ").append(name).append("=").append(Quoted(value));
    };
    // Database is written even when empty or null, and so is the user name below, so a missing one
    // shows as ''.
    add("database", database ? database : "", true);
    add("host", options.host_name);
    add("port", options.server_port);
    // With operating system authentication the user passed in is ignored and a fixed text stands
    // in its place.
    if (options.os_authentication) {
        add("user", "(operating system)");
    } else {
        add("user", user ? user : "", true);
    }
    add("role", options.role_name);
    add("charset", options.server_charset);
    return text;
}

const char* IsolationName(int32_t isolation) {
    switch (isolation) {
        case DBX_ISOLATION_REPEATABLE_READ:
            return "repeatable read";
        case DBX_ISOLATION_DIRTY_READ:
            return "dirty read";
        // Read committed shares this branch with values that have no name of their own.
        default:
            return "read committed";
    }
}

}  // namespace dbx
