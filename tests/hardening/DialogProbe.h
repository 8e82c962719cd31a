// One run of the whole dialog in this process, as a host makes it, watched
// from outside: the time from the ShowDlg call until the dialog's first
// WM_PAINT has been handled, then the dialog is closed with WM_CLOSE. And
// the process's figures a long run watches. Under Wine; shared by the
// hardening tests and the dialog benchmark.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/VelmoraModule.h"

namespace velmora::test {

struct DialogRun {
    host::ShowDlgOutcome outcome;
    double firstPaintMs = -1;        // -1: the dialog never painted
    double closeMs = -1;             // from WM_CLOSE until ShowDlg returned
    bool timedOut = false;           // the watchdog closed it
    std::vector<std::string> shown;  // texts of the message boxes the run showed (answered)
};

// Called with the dialog once its first paint has been handled, just
// before it is closed.
using AtFirstPaint = std::function<void(HWND dialog)>;

// Runs ShowDlg on this thread. A thread hook sees the first WM_PAINT of a
// top-level window handled and posts WM_CLOSE to it (message boxes are
// read and closed, and do not count as the dialog's paint); a watchdog timer closes every
// window of the thread after `watchdogMs` instead.
DialogRun RunDialogOnce(const host::VelmoraModule& module, UINT watchdogMs = 30000,
                        const AtFirstPaint& atFirstPaint = {});

struct ResourceSample {
    DWORD userObjects = 0;  // GetGuiResources; 0 where the system does not count
    DWORD gdiObjects = 0;
    DWORD handles = 0;             // GetProcessHandleCount
    uint64_t privateBytes = 0;     // PROCESS_MEMORY_COUNTERS_EX::PrivateUsage; 0 under Wine
    uint64_t workingSetBytes = 0;  // resident memory: the stand-in where the above is 0
    bool counted = false;          // the system gave 0: GDI objects and handles counted by probing
    int threadWindows = 0;         // top-level windows of this thread, with their children
};
ResourceSample SampleResources();

struct LongRunSample {
    int run = 0;  // runs done when the sample was taken
    ResourceSample resources;
};
// Runs the dialog `runs` times in a row and samples after every `every`
// runs. Throws std::runtime_error when a run fails, never paints or needs
// the watchdog.
std::vector<LongRunSample> RunDialogRepeatedly(const host::VelmoraModule& module, int runs,
                                               int every, const AtFirstPaint& atFirstPaint = {});

// This executable's folder with its trailing backslash, in the ANSI code page.
std::string ExecutableFolderAnsi();

}  // namespace velmora::test
