// The windows a modal run disables: every visible, enabled top-level
// window of the calling thread but the modal one. They are enabled again
// by EnableAgain, or at the latest when the object goes.
#pragma once

#include <windows.h>

#include <vector>

namespace ui {

class DisabledThreadWindows {
public:
    explicit DisabledThreadWindows(HWND modal);
    ~DisabledThreadWindows() { EnableAgain(); }
    DisabledThreadWindows(const DisabledThreadWindows&) = delete;
    DisabledThreadWindows& operator=(const DisabledThreadWindows&) = delete;

    void EnableAgain();

private:
    std::vector<HWND> windows_;
};

}  // namespace ui
