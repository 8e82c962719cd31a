#include "tests/check/CheckRun.h"

#include <windows.h>

#include <sstream>
#include <stdexcept>

#include "tests/support/TestFolder.h"

namespace velmora::test {

std::string CheckOutcome::Line(const std::string& step) const {
    for (const std::string& line : lines)
        if (line.find(" " + step + ": ") != std::string::npos) return line;
    return "";
}

std::string CheckOutcome::FirstFailure() const {
    for (const std::string& line : lines)
        if (line.rfind("FAIL ", 0) == 0) return line;
    return "";
}

CheckOutcome RunCheck(const std::string& folder) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) throw std::runtime_error("no pipe");
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string command = "\"";
    command += LocalPathOf(VELMORA_CHECK_EXE);
    command += "\" \"";
    command += folder;
    command += "\"";
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(write);
    if (!started) {
        CloseHandle(read);
        throw std::runtime_error("cannot start " + command);
    }
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(read);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    CheckOutcome outcome;
    outcome.status = static_cast<int>(status);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        outcome.lines.push_back(line);
    }
    return outcome;
}

}  // namespace velmora::test
