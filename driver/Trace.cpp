#include "driver/Trace.h"

#include <atomic>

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
    return ++attaches;
}

// The database's messages come in several lines: one line an event.
std::string OneLine(std::string text) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
        } else if (i + 1 < text.size() && text[i + 1] != '\r' && text[i + 1] != '\n') {
            line += " / ";
        }
    }
    return line;
}

}  // namespace

void Trace::Begin(const Options& options) {
    file_ = options.trace_file;
    limit_ = static_cast<uint64_t>(options.trace_size) * 1024;
    attach_ = NextAttach();
    if (On()) run_ = std::to_string(os::CurrentProcessId()) + "." + std::to_string(attach_);
}

void Trace::Write(std::string_view event) noexcept {
    if (!On()) return;
    try {
        const std::string line = os::LocalTimeText(std::chrono::system_clock::now()) + " run " +
                                 run_ + " " + OneLine(os::AnsiToUtf8(event)) + "\r\n";
        const std::lock_guard<std::mutex> lock(writing_);
        os::AppendWithinLimit(file_, line, limit_);
    } catch (...) {
        // Out of memory: this line is dropped, the call goes on.
    }
}

std::string Quoted(std::string_view value) {
    std::string quoted = "'";
    for (const char c : value) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

}  // namespace dbx
