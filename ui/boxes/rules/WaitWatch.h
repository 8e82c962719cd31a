// The wait box's timing, apart from its window: a thread of its own that
// watches the connection's calls (db::TCallWatch) and, when one runs longer
// than `show`, opens the box there, since the calling thread is inside the
// call. Cancel in the box cancels the call; a call still running `force`
// after that (a server that answers nothing) is let go of by closing the
// connection's side, so the host never waits without a bound once the user
// has said so. (A commit or a rollback cannot be called back: the call lets
// go of the connection at the first Cancel, see db::TDbxSession::Cancel.) The box closes as soon as
// the call ends, and before the caller goes on: what the caller shows next (an error box) must not
// meet the wait box still on screen.
//
// The thread touches nothing but the box and, while a call runs, that
// call's Cancel; it starts with the object and is joined when it goes.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "db/CallWatch.h"
#include "os/CoarseClock.h"

namespace ui {

// The box itself; every call comes from the watch's thread.
class TWaitPresenter {
public:
    virtual void Open() = 0;
    // Handles the box's input for up to `ms` milliseconds; true when Cancel
    // was chosen meanwhile.
    virtual bool Pump(int ms) = 0;
    // The call was cancelled and has not ended yet.
    virtual void ShowCancelling() = 0;
    virtual void Close() noexcept = 0;

protected:
    ~TWaitPresenter() = default;
};

struct TWaitTimes {
    std::chrono::milliseconds show{500};
    std::chrono::milliseconds force{3000};
    std::chrono::milliseconds poll{50};  // how often the box looks whether the call ended
};

class TWaitWatch final : public db::TCallWatch {
public:
    explicit TWaitWatch(TWaitPresenter& presenter, TWaitTimes times = {});
    ~TWaitWatch();
    TWaitWatch(const TWaitWatch&) = delete;
    TWaitWatch& operator=(const TWaitWatch&) = delete;

    void CallStarted(db::TCancellableCall& call) noexcept override;
    void CallEnded() noexcept override;

    // Runs on the calling thread when a call that the box showed for has
    // ended and the box has gone, before the caller goes on (so before it
    // shows the call's outcome). Must not throw.
    std::function<void()> OnWaitEnded;

private:
    using Clock = std::chrono::steady_clock;
    void Run() noexcept;
    // Waits until the call stamped `stamp` has run for the show time (true)
    // or has ended.
    bool RunsPastShowTime(std::unique_lock<std::mutex>& lock, uint64_t stamp);
    // Shows the box for call `id` until it ends; `lock` is held on entry and exit.
    void Attend(std::unique_lock<std::mutex>& lock, uint32_t id);
    // Call `id` while it runs, else nullptr.
    db::TCancellableCall* Running(uint32_t id) const;

    TWaitPresenter& presenter_;
    const TWaitTimes times_;
    const os::CoarseClock::duration step_ = os::CoarseClock::Step();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable closed_;  // the box went away
    // A fetch makes one call a row, so the calling thread takes no lock:
    // it writes the stamp, then the call; the thread reads them the other
    // way round. The stamp is the call's number (the high half, so that a
    // new call is told apart) and its start by the coarse clock, in
    // milliseconds (the low half): the precise clock costs more than some
    // rows' fetch.
    std::atomic<db::TCancellableCall*> call_{nullptr};
    std::atomic<uint64_t> stamp_{0};
    std::atomic<bool> idle_{false};   // the thread waits for any call at all
    std::atomic<bool> shown_{false};  // from before the box's Open to after its Close
    bool stopping_ = false;           // guarded by mutex_
    std::thread thread_;
};

}  // namespace ui
