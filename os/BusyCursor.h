// Shows the hourglass mouse pointer for the life of the object and puts the
// previous pointer back afterwards. Nothing where there is no mouse pointer
// of ours (POSIX builds).
#pragma once

namespace os {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    void* previous_ = nullptr;
};

}  // namespace os
