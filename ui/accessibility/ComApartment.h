// COM on the calling thread for as long as the object lives, so the
// accessibility objects can be handed to clients in other processes (the
// system marshals them through the thread's apartment). A thread that has
// COM already keeps it as it is; what this object begins it ends.
#pragma once

namespace ui::accessibility {

class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool entered_ = false;  // a CoInitializeEx to be matched by CoUninitialize
};

}  // namespace ui::accessibility
