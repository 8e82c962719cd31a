/*
 * A timer on a message-only window leads to OnTick, which runs the current step and moves on when
 * it returns true. The window's user data links the static callback to its object, so it is set
 * before the timer starts. Once the script has timed out no further step is started, and ticks
 * only ask windows to close.
 */
#include "tests/plugin/DialogScript.h"

#include <gtest/gtest.h>

#include "tests/plugin/DialogWindows.h"

namespace velmora::test {
namespace {

constexpr UINT kTickMs = 30;
// Added to the script's own bound: with the default 30 seconds the watchdog gets 50.
constexpr DWORD kKillAfterTimeoutMs = 20000;

}  // namespace

DialogScript::DialogScript(std::vector<Step> steps, std::chrono::milliseconds bound)
    : steps_(std::move(steps)),
      started_(GetTickCount()),
      bound_ms_(DWORD(bound.count())),
      killer_(bound + std::chrono::milliseconds(kKillAfterTimeoutMs)) {
    window_ = CreateWindowExW(0, L"STATIC", L"dialog script", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              nullptr, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window_, 1, kTickMs, &DialogScript::Tick);
}

DialogScript::~DialogScript() {
    KillTimer(window_, 1);
    DestroyWindow(window_);
}

void CALLBACK DialogScript::Tick(HWND window, UINT, UINT_PTR, DWORD) {
    reinterpret_cast<DialogScript*>(GetWindowLongPtrW(window, GWLP_USERDATA))->OnTick();
}

void DialogScript::OnTick() {
    if (in_step_) return;
    // The unsigned difference stays right when the tick count wraps to 0.
    if (!timed_out_ && !Finished() && GetTickCount() - started_ > bound_ms_) {
        timed_out_ = true;
        ADD_FAILURE() << "the dialog script timed out at step " << next_ + 1 << " of "
                      << steps_.size();
    }
    if (timed_out_) return CloseEverything();
    if (Finished()) return;
    // Keeps a tick dispatched inside the step from starting the same step again.
    in_step_ = true;
    bool done = steps_[next_]();
    in_step_ = false;
    if (done) ++next_;
}

// Messages are posted, so the tick returns before any window handles its close.
void DialogScript::CloseEverything() const {
    for (const wchar_t* name : {L"#32770", L"VelmoraConfirmBox", L"VelmoraSkinPopupMenu"})
        if (HWND box = ThreadWindow(name)) PostMessageW(box, WM_CLOSE, 0, 0);
    if (HWND dialog = Dialog()) PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace velmora::test
