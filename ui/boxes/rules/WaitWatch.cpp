#include "ui/boxes/rules/WaitWatch.h"

namespace ui {
namespace {

// How long the calling thread waits for the box to close at the call's
// end: a box that cannot close never holds the caller longer.
constexpr std::chrono::seconds kCloseBound{1};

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

// Cheap on the calling thread (a fetch makes one call a row): the thread is
// woken only when it waits for a first call; otherwise it looks by itself
// when the show time is up.
void TWaitWatch::CallStarted(db::TCancellableCall& call) noexcept {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        call_ = &call;
        ++id_;
        started_ = os::CoarseClock::now();
        wake = idle_;
    }
    if (wake) wake_.notify_all();
}

void TWaitWatch::CallEnded() noexcept {
    bool waited = false;
    {
        std::unique_lock lock(mutex_);
        call_ = nullptr;
        waited = shown_;  // set before the box opens, cleared once it closed
        if (waited) closed_.wait_for(lock, kCloseBound, [this] { return !shown_; });
    }
    if (waited && OnWaitEnded) OnWaitEnded();
}

void TWaitWatch::Run() noexcept {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!call_) {
            idle_ = true;
            wake_.wait(lock, [this] { return stopping_ || call_; });
            idle_ = false;
            continue;
        }
        const uint64_t id = id_;
        if (!RunsPastShowTime(lock, id)) continue;
        try {
            Attend(lock, id);
        } catch (...) {
            // A box that cannot be shown leaves the call to run as it would
            // without one.
            if (!lock.owns_lock()) lock.lock();
            shown_ = false;
            closed_.notify_all();
        }
    }
}

// The coarse clock's stamp lies up to a step before the call's true start:
// the show time counts from a step after it, so that no box shows before the
// call has run that long.
bool TWaitWatch::RunsPastShowTime(std::unique_lock<std::mutex>& lock, uint64_t id) {
    const auto due = started_ + step_ + times_.show;
    while (Running(id)) {
        const auto left = due - os::CoarseClock::now();
        if (left <= os::CoarseClock::duration::zero()) return true;
        wake_.wait_for(lock, left, [&] { return !Running(id); });
    }
    return false;
}

void TWaitWatch::Attend(std::unique_lock<std::mutex>& lock, uint64_t id) {
    shown_ = true;  // from here on the call's end waits for the box to go
    lock.unlock();
    presenter_.Open();
    lock.lock();
    bool cancelled = false, forced = false;
    Clock::time_point cancelledAt;
    while (Running(id)) {
        lock.unlock();
        const bool pressed = presenter_.Pump(static_cast<int>(times_.poll.count()));
        lock.lock();
        if (!Running(id)) break;
        // The call is cancelled under the lock, so it cannot end and go
        // away meanwhile.
        if (pressed && !cancelled) {
            cancelled = true;
            cancelledAt = Clock::now();
            call_->Cancel(false);
            lock.unlock();
            presenter_.ShowCancelling();
            lock.lock();
        } else if (cancelled && !forced && Clock::now() - cancelledAt >= times_.force) {
            forced = true;
            call_->Cancel(true);
        }
    }
    lock.unlock();
    presenter_.Close();
    lock.lock();
    shown_ = false;
    closed_.notify_all();
}

}  // namespace ui
