// COM on the calling thread, in the apartment given, for as long as the
// object lives: a client thread's or a host thread's.
#pragma once

#include <objbase.h>

namespace velmora::test {

class Apartment {
public:
    explicit Apartment(DWORD kind) : entered_(SUCCEEDED(CoInitializeEx(nullptr, kind))) {}
    ~Apartment() {
        if (entered_) CoUninitialize();
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    explicit operator bool() const { return entered_; }

private:
    bool entered_;
};

}  // namespace velmora::test
