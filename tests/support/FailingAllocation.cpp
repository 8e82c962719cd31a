#include "tests/support/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace velmora::test {
namespace {

// Per thread: the test's thread is failed, a watchdog's never.
thread_local long countdown = 0;
thread_local bool injected = false;

}  // namespace

void FailNth(long n) {
    injected = false;
    countdown = n;
}

bool Disarm() {
    countdown = 0;
    return injected;
}

}  // namespace velmora::test

// The replaceable forms that every other form of new and delete ends in.
void* operator new(std::size_t size) {
    using namespace velmora::test;
    if (countdown > 0 && --countdown == 0) {
        injected = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
