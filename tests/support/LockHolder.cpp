/*
 * Takes the row lock on the constructing thread, then gives the open session to a second thread
 * that destroys it when told to or when the time is up. Release() joins that thread, so the
 * session is gone once it returns.
 */
#include "tests/support/LockHolder.h"

namespace velmora::test {

LockHolder::LockHolder(const FbTestDatabase& db, const std::string& line_no,
                       std::chrono::seconds hold)
    : session_(db.OpenSession()) {
    session_->Run("update VELMORA_S set LINE_NAME = 'other' where LINE_NO = ?", {line_no});
    thread_ = std::thread([this, hold] {
        std::unique_lock lock(mutex_);
        // The flag is tested before sleeping, so a Release() that comes before this wait is not
        // missed.
        released_.wait_for(lock, hold, [this] { return release_; });
        session_.reset();
    });
}

LockHolder::~LockHolder() {
    Release();
}

void LockHolder::Release() {
    {
        std::lock_guard lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
    // After an explicit Release() the destructor calls it again; the thread is then no longer
    // joinable and is skipped.
    if (thread_.joinable()) thread_.join();
}

}  // namespace velmora::test
