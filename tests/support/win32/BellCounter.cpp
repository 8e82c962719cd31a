#include "tests/support/win32/BellCounter.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "tests/support/FbServerInstance.h"
#include "tests/support/TestFolder.h"
#include "tests/support/win32/MessagePump.h"

namespace velmora::test {
namespace {

// The lines of `unix_file` that read `line`; -1 when it cannot be read.
int CountLines(const std::string& unix_file, const char* line) {
    FILE* file = std::fopen(LocalPathOf(unix_file).c_str(), "r");
    if (!file) return -1;
    int count = 0;
    char text[64];
    while (std::fgets(text, sizeof text, file))
        if (std::strncmp(text, line, std::strlen(line)) == 0) ++count;
    std::fclose(file);
    return count;
}

// Handles this thread's messages for about `ms` milliseconds (Wine sends
// its queued X requests, the bell among them, while the thread waits).
void Pump(DWORD ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
    DispatchPending();
}

constexpr int kListenerSeconds = 600;  // bounds a listener nobody stopped

}  // namespace

BellCounter::BellCounter() : file_("/tmp/velmora-bells-" + RandomName()) {
    if (!RunUnixCommand(std::string(VELMORA_BELL_LISTENER) + " " + file_ + " " +
                        std::to_string(kListenerSeconds) +
                        " </dev/null >/dev/null 2>&1 & echo $! > " + file_ + ".pid"))
        throw std::runtime_error("cannot start the bell listener");
    for (int i = 0; i < 200 && CountLines(file_, "ready") < 1; ++i) Pump(25);
    if (CountLines(file_, "ready") < 1)
        throw std::runtime_error("the bell listener does not listen");
}

BellCounter::~BellCounter() {
    RunUnixCommand("kill $(cat " + file_ + ".pid); rm -f " + file_ + " " + file_ + ".pid");
}

int BellCounter::Heard() const {
    return CountLines(file_, "bell");
}

int BellCounter::RungSinceLastAsked() {
    MessageBeep(0);  // the mark
    // Heard once something was and nothing more comes for a while: the
    // mark, rung last, is then among what was heard.
    int heard = Heard();
    for (DWORD start = GetTickCount(), quiet = start;
         GetTickCount() - start < 5000 && (heard <= counted_ || GetTickCount() - quiet < 250);) {
        Pump(10);
        if (const int now = Heard(); now != heard) {
            heard = now;
            quiet = GetTickCount();
        }
    }
    if (heard <= counted_) throw std::runtime_error("the bell listener did not hear the mark");
    const int rung = heard - counted_ - 1;
    counted_ = heard;
    return rung;
}

}  // namespace velmora::test
