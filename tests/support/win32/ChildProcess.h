// A program this one starts and waits for, its handles owned.
#pragma once

#include <windows.h>

#include <string>

#include "base/UniqueHandle.h"

namespace velmora::test {

struct CloseKernelHandle {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using KernelHandle = base::UniqueHandle<HANDLE, CloseKernelHandle>;

class ChildProcess {
public:
    // Starts `command` (a Windows command line). With `output`, the child's
    // standard output and error go to it (an inheritable handle), and its
    // input is this program's. Throws std::runtime_error when it cannot start.
    explicit ChildProcess(std::string command, HANDLE output = nullptr);

    // Waits until it has ended; its exit code.
    DWORD Wait() const;

private:
    KernelHandle process_;
    KernelHandle thread_;
};

// Runs `command` to its end; what it wrote to its standard output and error,
// and its exit code.
struct ChildOutput {
    std::string text;
    DWORD status = 0;
};
ChildOutput RunCapturingOutput(const std::string& command);

}  // namespace velmora::test
