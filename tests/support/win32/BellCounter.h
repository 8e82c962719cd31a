// Counts the bells a test program rings: under Wine, MessageBeep rings the
// X display's bell, which a native listener (x11/BellListener.c) hears
// through XKB. So a test can tell that a refusal beeped, and how often.
//
//   BellCounter bells;   // listening
//   ... Press('V', VK_CONTROL);
//   EXPECT_EQ(bells.RungSinceLastAsked(), 1);
#pragma once

#include <string>

namespace velmora::test {

class BellCounter {
public:
    // Returns once the listener listens; throws std::runtime_error when it
    // cannot start.
    BellCounter();
    ~BellCounter();
    BellCounter(const BellCounter&) = delete;
    BellCounter& operator=(const BellCounter&) = delete;

    // The bells this program rang since the last call (or since the start).
    // Rings one more itself, a mark, and waits until the listener heard it:
    // the program's bells reach the display in the order rung, so every
    // earlier one has been heard by then (the mark counts as heard once
    // nothing more came for a quarter of a second). Handles this thread's
    // messages meanwhile.
    int RungSinceLastAsked();

private:
    int Heard() const;  // the lines "bell" in the listener's file

    std::string file_;  // Unix path
    int counted_ = 0;   // heard up to the last call, the marks included
};

}  // namespace velmora::test
