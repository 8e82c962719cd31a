// The owners of the driver and of a prepared statement rely on this order:
// a handle is given back while what its deleter carries (the code that
// frees it) is still there, and only then is the deleter replaced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/UniqueHandle.h"

namespace {

using Log = std::vector<std::string>;

// What a deleter may carry: here a record of when it lets go.
struct Code {
    Code(Log& log, std::string name) : log(log), name(std::move(name)) {}
    ~Code() { log.push_back("unload " + name); }
    Log& log;
    std::string name;
};

struct Free {
    std::shared_ptr<Code> code;
    void operator()(int handle) const noexcept {
        code->log.push_back("free " + std::to_string(handle) + " with " + code->name);
    }
};

using Owner = base::UniqueHandle<int, Free>;

Owner Make(Log& log, int handle, const char* code) {
    return Owner(handle, Free{std::make_shared<Code>(log, code)});
}

TEST(UniqueHandle, TakingAnotherHandleGivesTheOldOneBackBeforeItsCodeGoes) {
    Log log;
    {
        Owner a = Make(log, 1, "a");
        a = Make(log, 2, "b");
        EXPECT_EQ(a.Get(), 2);
        EXPECT_EQ(log, (Log{"free 1 with a", "unload a"}));
    }
    EXPECT_EQ(log, (Log{"free 1 with a", "unload a", "free 2 with b", "unload b"}));
}

TEST(UniqueHandle, AMovedHandleIsGivenBackOnceByItsNewOwner) {
    Log log;
    {
        Owner a = Make(log, 1, "a");
        Owner b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(b.Get(), 1);
        Owner c;
        c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (Log{"free 1 with a", "unload a"}));
}

TEST(UniqueHandle, ResetAndReleaseHandOverWithoutTouchingTheDeleter) {
    Log log;
    Owner a = Make(log, 1, "a");
    a.Reset(2);
    EXPECT_EQ(log, (Log{"free 1 with a"}));
    EXPECT_EQ(a.Release(), 2);
    EXPECT_FALSE(a);
    a.Reset();
    EXPECT_EQ(log, (Log{"free 1 with a"}));  // nothing held, nothing given back
}

}  // namespace
