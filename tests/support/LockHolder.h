// Another user holding a line locked: an update of line `line_no` of
// VELMORA_S in an open transaction, rolled back on Release(), or by itself
// once `hold` is up, so a write that waits without a bound still ends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/FbTestDatabase.h"
#include "tests/support/IscSession.h"

namespace velmora::test {

class LockHolder {
public:
    LockHolder(const FbTestDatabase& db, const std::string& line_no, std::chrono::seconds hold);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    void Release();

private:
    std::unique_ptr<IscSession> session_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::thread thread_;
};

}  // namespace velmora::test
