#include "ui/boxes/rules/WaitWatch.h"

namespace ui {
namespace {

// How long the calling thread waits for the box to close at the call's
// end: a box that cannot close never holds the caller longer.
constexpr std::chrono::seconds kCloseBound{1};

uint32_t IdOf(uint64_t stamp) {
    return static_cast<uint32_t>(stamp >> 32);
}

uint32_t Millis(os::CoarseClock::time_point when) {
    return static_cast<uint32_t>(when.time_since_epoch().count());
}

}  // namespace

TWaitWatch::TWaitWatch(TWaitPresenter& presenter, TWaitTimes times)
    : presenter_(presenter), times_(times), thread_([this] { Run(); }) {}

TWaitWatch::~TWaitWatch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// Cheap on the calling thread (a fetch makes one call a row): no lock, and
// the thread is woken only when it waits for a first call; otherwise it
// looks by itself when the show time is up.
void TWaitWatch::CallStarted(db::TCancellableCall& call) noexcept {
    const uint64_t id = IdOf(stamp_.load(std::memory_order_relaxed)) + 1u;
    stamp_.store(id << 32 | Millis(os::CoarseClock::now()), std::memory_order_relaxed);
    call_.store(&call);  // after the stamp; before the look at idle_
    if (!idle_.load()) return;
    // The thread either has yet to look at call_ or waits: the notify
    // reaches it once it holds the lock no more.
    { std::lock_guard lock(mutex_); }
    wake_.notify_all();
}

// The box's thread sets shown_ before it looks whether the call still runs,
// and this end clears the call before it looks at shown_: one of the two
// sees the other, so either no box opens or this end waits for it to close.
void TWaitWatch::CallEnded() noexcept {
    call_.store(nullptr);
    if (!shown_.load()) return;
    {
        std::unique_lock lock(mutex_);
        closed_.wait_for(lock, kCloseBound, [this] { return !shown_.load(); });
    }
    if (OnWaitEnded) OnWaitEnded();
}

db::TCancellableCall* TWaitWatch::Running(uint32_t id) const {
    db::TCancellableCall* call = call_.load();
    return call && IdOf(stamp_.load()) == id && !stopping_ ? call : nullptr;
}

void TWaitWatch::Run() noexcept {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!call_.load()) {
            idle_.store(true);
            wake_.wait(lock, [this] { return stopping_ || call_.load(); });
            idle_.store(false);
            continue;
        }
        const uint64_t stamp = stamp_.load();
        if (!RunsPastShowTime(lock, stamp)) continue;
        try {
            Attend(lock, IdOf(stamp));
        } catch (...) {
            // A box that cannot be shown leaves the call to run as it would
            // without one.
            if (!lock.owns_lock()) lock.lock();
            shown_.store(false);
            closed_.notify_all();
        }
    }
}

// The coarse clock's stamp lies up to a step before the call's true start:
// the show time counts from a step after it, so that no box shows before the
// call has run that long.
bool TWaitWatch::RunsPastShowTime(std::unique_lock<std::mutex>& lock, uint64_t stamp) {
    const uint32_t id = IdOf(stamp);
    const auto due = std::chrono::duration_cast<os::CoarseClock::duration>(step_ + times_.show);
    while (Running(id)) {
        const os::CoarseClock::duration ran(
            static_cast<uint32_t>(Millis(os::CoarseClock::now()) - static_cast<uint32_t>(stamp)));
        if (ran >= due) return true;
        wake_.wait_for(lock, due - ran, [&] { return !Running(id); });
    }
    return false;
}

void TWaitWatch::Attend(std::unique_lock<std::mutex>& lock, uint32_t id) {
    shown_.store(true);  // from here on the call's end waits for the box to go
    if (!Running(id)) {  // it ended before it could see that
        shown_.store(false);
        closed_.notify_all();
        return;
    }
    lock.unlock();
    presenter_.Open();
    lock.lock();
    bool cancelled = false, forced = false;
    Clock::time_point cancelledAt;
    while (Running(id)) {
        lock.unlock();
        const bool pressed = presenter_.Pump(static_cast<int>(times_.poll.count()));
        lock.lock();
        // The call is cancelled under the lock: its end, having seen the
        // box, waits for the lock, so the call cannot go away meanwhile.
        db::TCancellableCall* call = Running(id);
        if (!call) break;
        if (pressed && !cancelled) {
            cancelled = true;
            cancelledAt = Clock::now();
            call->Cancel(false);
            lock.unlock();
            presenter_.ShowCancelling();
            lock.lock();
        } else if (cancelled && !forced && Clock::now() - cancelledAt >= times_.force) {
            forced = true;
            call->Cancel(true);
        }
    }
    lock.unlock();
    presenter_.Close();
    lock.lock();
    shown_.store(false);
    closed_.notify_all();
}

}  // namespace ui
