// The wait box: a small top-level window with a text and a Cancel button,
// shown on the wait watch's thread while a database call takes long (the
// dialog's thread is inside the call, so no window of the dialog is used or
// touched). It has no owner, since an owner on the blocked dialog's thread
// would freeze the box's input; so it stays on top, keeps off the taskbar
// (as a window that never activates) and sits over the dialog's window
// (ShowOver), inside the work area of the dialog's monitor, or before there
// is one in the middle of the screen the mouse pointer is on (BoxOrigin).
// Built from standard controls, so screen readers can read it; laid out at
// the dialog's DPI, as the confirm box is at its owner's.
//
// The box never takes the foreground, not even when clicked: the dialog
// keeps it, so what the dialog shows when the call ends (an error box) is
// active at once and takes keys. (A box that took it and gave it back
// from its own thread left Wine's error box without the foreground.) So
// Cancel is for the mouse; the keys pressed meanwhile go to the dialog's
// queue, which drops them once the call has ended (TQueuedPressDropper).
//
// Every member but ShowOver is called on the watch's thread
// (ui::TWaitPresenter).
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "ui/boxes/rules/WaitWatch.h"

namespace ui {

class TWaitBox final : public TWaitPresenter {
public:
    TWaitBox();
    ~TWaitBox();
    TWaitBox(const TWaitBox&) = delete;
    TWaitBox& operator=(const TWaitBox&) = delete;

    // The dialog's window, which the box shows over from its next Open on.
    void ShowOver(HWND dialog) { over_ = dialog; }

    // The box is on screen once Open returns, and not at all when it throws.
    void Open() override;
    bool Pump(int ms) override;
    void ShowCancelling() override;
    void Close() noexcept override;

    static constexpr const wchar_t* kClassName = L"VelmoraWaitBox";

private:
    class Box;  // the window

    std::unique_ptr<Box> box_;
    std::atomic<HWND> over_{nullptr};
};

}  // namespace ui
