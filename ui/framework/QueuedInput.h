// The user's presses that wait in the thread's queue while the thread is
// busy elsewhere (inside a database call the wait box showed for).
#pragma once

#include "ui/framework/Window.h"

namespace ui {

// Removes the presses waiting in the calling thread's queue: keys and
// mouse buttons and wheels, in the client and the non-client area, so none
// of them answers what the thread shows next. Releases and mouse moves
// stay: a control that took the capture, or a key, at a press handled
// earlier sees it end as usual, and a release whose press went is ignored.
// Posted messages stay too (the characters of keys handled before).
void DropQueuedPresses() noexcept;

// Drops them at the thread's next turn instead, for a caller deep inside a
// handler that must not handle messages itself (the end of a database
// call): a message posted to a window of its own leaves the queue before
// the input behind it, in whichever loop runs next (a message box's too),
// and drops the presses then. The window, message-only, is made on the
// calling thread at the first call, so a run that never waits makes none;
// when it cannot be made, the presses stay.
class TQueuedPressDropper final : public Window {
public:
    void DropSoon() noexcept;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace ui
