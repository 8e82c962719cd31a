/*
 * Starts a child process and captures what it prints. The constructor passes an optional output
 * handle to CreateProcessA and keeps the returned handles, on which Wait depends.
 * RunCapturingOutput joins the two through a pipe, reading until the pipe breaks and then asking
 * for the exit code.
 */
#include "tests/support/win32/ChildProcess.h"

#include <stdexcept>

namespace velmora::test {

ChildProcess::ChildProcess(std::string command, HANDLE output) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (output) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, output ? TRUE : FALSE, 0,
                        nullptr, nullptr, &startup, &process))
        throw std::runtime_error("cannot start " + command);
    process_.Reset(process.hProcess);
    thread_.Reset(process.hThread);
}

DWORD ChildProcess::Wait() const {
    WaitForSingleObject(process_.Get(), INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process_.Get(), &status);
    return status;
}

ChildOutput RunCapturingOutput(const std::string& command) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    KernelHandle read, write;
    if (!CreatePipe(read.Out(), write.Out(), &inherit, 0)) throw std::runtime_error("no pipe");
    // Both ends were created inheritable, so the reading one is withdrawn before the child starts
    // and could receive a copy.
    SetHandleInformation(read.Get(), HANDLE_FLAG_INHERIT, 0);
    const ChildProcess child(command, write.Get());
    // Only the child holds the writing end now: the read ends when it does.
    write.Reset();
    ChildOutput output;
    char buffer[4096];
    DWORD got = 0;
    // Reading must come before Wait: a child that fills the pipe blocks until someone reads, so
    // waiting first could hang both.
    while (ReadFile(read.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        output.text.append(buffer, got);
    output.status = child.Wait();
    return output;
}

}  // namespace velmora::test
