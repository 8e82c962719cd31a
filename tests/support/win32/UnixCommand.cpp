// Wine starts a Unix executable named to CreateProcess as a native process,
// but gives no exit code for it and no handle to wait on: the command line
// writes its exit status to a file, which this side waits for.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/support/FbServerInstance.h"
#include "tests/support/TestFolder.h"

namespace velmora::test {

bool RunUnixCommand(const std::string& command) {
    const std::string done = "/tmp/velmora-unix-command-" + RandomName();
    // Windows quoting: the whole shell text is one argument of sh -c.
    std::string line = "/bin/sh -c \"" + command + "; echo $? > " + done + ".tmp; mv " + done +
                       ".tmp " + done + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("/bin/sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const std::string local = LocalPathOf(done);
    for (int i = 0; i < 1200; ++i) {  // a minute at most
        if (FILE* file = std::fopen(local.c_str(), "r")) {
            int status = -1;
            const bool read = std::fscanf(file, "%d", &status) == 1;
            std::fclose(file);
            std::remove(local.c_str());
            return read && status == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace velmora::test
