// Ends the whole test program with exit code 3 when it outlives its bound,
// so a lost key or click fails the run instead of hanging it. Each input
// test holds one for as long as it runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace velmora::test {

class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds bound)
        : thread_([this, bound] {
              std::unique_lock lock(mutex_);
              if (done_cv_.wait_for(lock, bound, [this] { return done_; })) return;
              std::fprintf(stderr, "watchdog: the test still ran after %lld ms\n",
                           static_cast<long long>(bound.count()));
              std::fflush(stderr);
              std::_Exit(3);
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace velmora::test
