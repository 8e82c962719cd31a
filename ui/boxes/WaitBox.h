// The wait box: a small top-level window with a text and a Cancel button,
// shown on the wait watch's thread while a database call takes long (the
// dialog's thread is inside the call, so no window of the dialog is used or
// touched: the box has no owner, stays on top and sits in the middle of the
// screen the mouse pointer is on). Built from standard controls, so screen
// readers can read it; laid out at the screen's DPI, as the confirm box is
// at its owner's.
//
// The box never takes the foreground, not even when clicked: the dialog
// keeps it, so what the dialog shows when the call ends (an error box) is
// active at once and takes keys. (A box that took it and gave it back
// from its own thread left Wine's error box without the foreground.) So
// Cancel is for the mouse; the keys pressed meanwhile go to the dialog's
// queue, which drops them once the call has ended (dialog/FrmVelmora).
//
// Every member is called on the watch's thread (ui::TWaitPresenter).
#pragma once

#include <windows.h>

#include "ui/framework/Gdi.h"
#include "ui/boxes/rules/WaitWatch.h"

namespace ui {

class TWaitBox final : public TWaitPresenter {
public:
    TWaitBox() = default;
    ~TWaitBox() { Close(); }
    TWaitBox(const TWaitBox&) = delete;
    TWaitBox& operator=(const TWaitBox&) = delete;

    void Open() override;
    bool Pump(int ms) override;
    void ShowCancelling() override;
    void Close() noexcept override;

    static constexpr const wchar_t* kClassName = L"VelmoraWaitBox";

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    HWND hwnd_ = nullptr;  // owned: destroyed by Close
    HWND text_ = nullptr;
    HWND button_ = nullptr;
    Font font_;
    bool pressed_ = false;
};

}  // namespace ui
