#include "tests/hardening/DialogProbe.h"

#include <psapi.h>

#include <chrono>
#include <stdexcept>
#include <string_view>

namespace velmora::test {
namespace {

using Clock = std::chrono::steady_clock;

// What the hook procedure of the running probe sees; one per thread, set
// only while RunDialogOnce runs on it.
struct Watch {
    Clock::time_point start;
    DialogRun* run = nullptr;
    const AtFirstPaint* atFirstPaint = nullptr;
    HWND painted = nullptr;  // its first WM_PAINT was taken from the queue
    Clock::time_point closePosted;
};
thread_local Watch* tActiveWatch = nullptr;

constexpr wchar_t kAnswered[] = L"VelmoraProbeAnswered";

bool IsMessageBox(HWND window) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    return std::wstring_view(name) == L"#32770";
}

// WM_PAINT is dispatched, not sent, so no window-procedure hook sees it.
// The message hook sees it taken from the queue; a message posted behind it
// is taken only once the paint has been handled: then the time is noted.
LRESULT CALLBACK TakenMessage(int code, WPARAM wparam, LPARAM lparam) {
    const auto* message = reinterpret_cast<const MSG*>(lparam);
    Watch* watch = tActiveWatch;
    if (code == HC_ACTION && wparam == PM_REMOVE && watch && watch->run->firstPaintMs < 0) {
        if (watch->painted) {
            watch->run->firstPaintMs =
                std::chrono::duration<double, std::milli>(Clock::now() - watch->start).count();
            if (*watch->atFirstPaint) (*watch->atFirstPaint)(watch->painted);
            watch->closePosted = Clock::now();
            PostMessageW(watch->painted, WM_CLOSE, 0, 0);
        } else if (message->message == WM_PAINT) {
            HWND root = GetAncestor(message->hwnd, GA_ROOT);
            if (root && IsWindowVisible(root) && !IsMessageBox(root)) {
                watch->painted = root;
                PostMessageW(root, WM_NULL, 0, 0);
            }
        }
    }
    // A message box (an error the run shows) is read and answered.
    if (code == HC_ACTION && wparam == PM_REMOVE && watch && message->message == WM_PAINT) {
        HWND root = GetAncestor(message->hwnd, GA_ROOT);
        if (root && IsMessageBox(root) && GetPropW(root, kAnswered) == nullptr) {
            SetPropW(root, kAnswered, root);
            char text[2048] = "";
            GetDlgItemTextA(root, 0xFFFF, text, sizeof text);
            watch->run->shown.push_back(text);
            PostMessageW(root, WM_CLOSE, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

BOOL CALLBACK CloseWindow(HWND window, LPARAM) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    if (tActiveWatch) tActiveWatch->run->timedOut = true;
    EnumThreadWindows(GetCurrentThreadId(), CloseWindow, 0);
}

struct Hook {
    HHOOK handle = SetWindowsHookExW(WH_GETMESSAGE, TakenMessage, nullptr, GetCurrentThreadId());
    ~Hook() {
        if (handle) UnhookWindowsHookEx(handle);
    }
};

struct ThreadTimer {
    UINT_PTR id;
    explicit ThreadTimer(UINT ms) : id(SetTimer(nullptr, 0, ms, Watchdog)) {}
    ~ThreadTimer() { KillTimer(nullptr, id); }
};

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, CountChild, count);
    return TRUE;
}

// Wine keeps no count for GetGuiResources and GetProcessHandleCount (both
// give 0). Its GDI table takes a handle's index alone; its kernel handles
// are small multiples of four: both can be counted by asking after each.
DWORD ProbeGdiObjects() {
    DWORD count = 0;
    for (ULONG_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
    return count;
}

DWORD ProbeHandles() {
    DWORD count = 0, flags = 0;
    for (ULONG_PTR value = 4; value < 0x10000; value += 4)
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    return count;
}

}  // namespace

DialogRun RunDialogOnce(const host::VelmoraModule& module, UINT watchdogMs,
                        const AtFirstPaint& atFirstPaint) {
    DialogRun run;
    Watch watch{Clock::now(), &run, &atFirstPaint, nullptr, {}};
    tActiveWatch = &watch;
    {
        Hook hook;
        ThreadTimer watchdog(watchdogMs);
        watch.start = Clock::now();
        run.outcome = module.ShowDlg();
    }
    if (run.firstPaintMs >= 0)
        run.closeMs =
            std::chrono::duration<double, std::milli>(Clock::now() - watch.closePosted).count();
    tActiveWatch = nullptr;
    // A WM_CLOSE posted after the dialog ended by itself must not reach the
    // next run.
    MSG stale;
    while (PeekMessageW(&stale, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
    }
    return run;
}

ResourceSample SampleResources() {
    ResourceSample sample;
    HANDLE self = GetCurrentProcess();
    sample.userObjects = GetGuiResources(self, GR_USEROBJECTS);
    sample.gdiObjects = GetGuiResources(self, GR_GDIOBJECTS);
    GetProcessHandleCount(self, &sample.handles);
    if (sample.gdiObjects == 0) {
        sample.counted = true;
        sample.gdiObjects = ProbeGdiObjects();
    }
    if (sample.handles == 0) {
        sample.counted = true;
        sample.handles = ProbeHandles();
    }
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof memory)) {
        sample.privateBytes = memory.PrivateUsage;
        sample.workingSetBytes = memory.WorkingSetSize;
    }
    EnumThreadWindows(GetCurrentThreadId(), CountWindow,
                      reinterpret_cast<LPARAM>(&sample.threadWindows));
    return sample;
}

std::vector<LongRunSample> RunDialogRepeatedly(const host::VelmoraModule& module, int runs,
                                               int every, const AtFirstPaint& atFirstPaint) {
    std::vector<LongRunSample> samples;
    for (int i = 1; i <= runs; ++i) {
        DialogRun run = RunDialogOnce(module, 30000, atFirstPaint);
        if (run.outcome.failed)
            throw std::runtime_error("run " + std::to_string(i) + ": " + run.outcome.message);
        if (run.timedOut || run.firstPaintMs < 0)
            throw std::runtime_error("run " + std::to_string(i) + ": the dialog did not paint");
        if (i % every == 0) samples.push_back({i, SampleResources()});
    }
    return samples;
}

std::string ExecutableFolderAnsi() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

}  // namespace velmora::test
