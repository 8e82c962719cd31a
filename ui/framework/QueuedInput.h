// The user's input that waits in the thread's queue while the thread is
// busy elsewhere (inside a database call the wait box showed for).
#pragma once

namespace ui {

// Removes the keys and mouse presses waiting in the calling thread's queue,
// in the client and the non-client area, so none of them answers what the
// thread shows next. Releases of mouse buttons and mouse moves stay: a
// control that took the capture at a press handled earlier lets go of it
// as usual. Posted messages stay too, so the characters of keys handled
// before still follow them.
void DropQueuedPresses() noexcept;

}  // namespace ui
