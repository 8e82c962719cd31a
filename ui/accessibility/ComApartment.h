// COM on the calling thread from the first Enter until the object ends, so
// the accessibility objects can be handed to clients in other processes (the
// system marshals them through the thread's apartment). Entered only once a
// client asks for an object: a run nobody reads pays nothing. A thread that
// has COM already keeps it as it is (a host thread in the multithreaded
// apartment too: the objects carry every call out on the window's thread
// whatever thread it arrives on); what this object begins it ends.
#pragma once

namespace ui::accessibility {

class ComApartment {
public:
    ComApartment() = default;
    ~ComApartment() { Leave(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    void Enter();  // again: nothing
    void Leave();  // on the thread that entered

private:
    bool entered_ = false;  // a CoInitializeEx to be matched by CoUninitialize
};

}  // namespace ui::accessibility
