#include "benchmarks/goals/ScriptedDialog.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {
namespace {

// What the thread's queue still holds that the dialog must handle before it
// has settled. Timers do not count: they come only when nothing else is
// left, and the caret blinks on a timer for ever.
constexpr UINT kWork = QS_PAINT | QS_INPUT | QS_POSTMESSAGE;

bool Busy() {
    return HIWORD(GetQueueStatus(kWork)) != 0;
}

bool IsMessageBox(HWND window) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    return std::wstring_view(name) == L"#32770";
}

// The script's run, seen from the message hook. A marker is posted to the
// thread behind each message taken; when the marker itself is taken and
// nothing else waits, everything before it was handled: the dialog settled.
// Posted messages come before input and paints, so a marker taken while
// they wait just waits for the next one.
struct Watch {
    DialogScript* script = nullptr;
    UINT marker = RegisterWindowMessageW(L"VelmoraBenchSettled");
    HWND dialog = nullptr;
    bool markerPosted = false;
    bool done = false;
    std::string failure;

    void Finish(std::string why) {
        failure = std::move(why);
        done = true;
        if (dialog) PostMessageW(dialog, WM_CLOSE, 0, 0);
    }

    void Take(const MSG& message) {
        if (message.hwnd == nullptr && message.message == marker) {
            markerPosted = false;
            if (dialog && !Busy() && !script->Settled(dialog, Clock::now())) {
                done = true;
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            }
            return;
        }
        if (message.message == WM_TIMER) return;
        if (message.message == WM_PAINT) {
            HWND root = GetAncestor(message.hwnd, GA_ROOT);
            if (root && IsMessageBox(root)) {
                char text[2048] = "";
                GetDlgItemTextA(root, 0xFFFF, text, sizeof text);
                PostMessageW(root, WM_CLOSE, 0, 0);
                return Finish(std::string("the dialog showed a message: ") + text);
            }
            if (!dialog && root && IsWindowVisible(root)) dialog = root;
        }
        if (dialog && !markerPosted) {
            markerPosted = true;
            PostThreadMessageW(GetCurrentThreadId(), marker, 0, 0);
        }
    }
};
thread_local Watch* tWatch = nullptr;

LRESULT CALLBACK TakenMessage(int code, WPARAM wparam, LPARAM lparam) {
    Watch* watch = tWatch;
    if (code == HC_ACTION && wparam == PM_REMOVE && watch && !watch->done)
        watch->Take(*reinterpret_cast<const MSG*>(lparam));
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

BOOL CALLBACK CloseWindow(HWND window, LPARAM) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    if (tWatch && !tWatch->done) tWatch->failure = "the watchdog closed the dialog";
    if (tWatch) tWatch->done = true;
    EnumThreadWindows(GetCurrentThreadId(), CloseWindow, 0);
}

class Hook {
public:
    Hook()
        : handle_(SetWindowsHookExW(WH_GETMESSAGE, TakenMessage, nullptr, GetCurrentThreadId())) {
        if (!handle_) throw std::runtime_error("cannot hook the thread's messages");
    }
    ~Hook() { UnhookWindowsHookEx(handle_); }
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

private:
    HHOOK handle_;
};

class ThreadTimer {
public:
    explicit ThreadTimer(UINT ms) : id_(SetTimer(nullptr, 0, ms, Watchdog)) {}
    ~ThreadTimer() { KillTimer(nullptr, id_); }
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;

private:
    UINT_PTR id_;
};

// The watch is active on this thread while it lives.
class ActiveWatch {
public:
    explicit ActiveWatch(Watch& watch) { tWatch = &watch; }
    ~ActiveWatch() { tWatch = nullptr; }
    ActiveWatch(const ActiveWatch&) = delete;
    ActiveWatch& operator=(const ActiveWatch&) = delete;
};

}  // namespace

void RunWatched(const std::function<std::string()>& show, DialogScript& script, UINT watchdogMs) {
    Watch watch;
    watch.script = &script;
    std::string failed;
    {
        ActiveWatch active(watch);
        Hook hook;
        ThreadTimer watchdog(watchdogMs);
        failed = show();
    }
    // Whatever was posted for the closed dialog must not reach the next run.
    MSG stale;
    while (PeekMessageW(&stale, nullptr, 0, 0, PM_REMOVE)) {
    }
    if (!failed.empty()) throw std::runtime_error(failed);
    if (!watch.failure.empty()) throw std::runtime_error(watch.failure);
    if (!watch.done) throw std::runtime_error("the dialog closed before the script ended");
}

void RunScripted(const host::VelmoraModule& module, DialogScript& script, UINT watchdogMs) {
    RunWatched(
        [&] {
            const host::ShowDlgOutcome outcome = module.ShowDlg();
            return outcome.failed ? "ShowDlg failed: " + outcome.message : std::string();
        },
        script, watchdogMs);
}

void RunUntilDestroyed(HWND window) {
    MSG message;
    while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PumpUntilSettled() {
    MSG message;
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (!Busy()) return;
    }
}

}  // namespace bench
