// The message loop of every modal run of ours (the form, our boxes, the
// skinned popup menu): one place that decides how a run waits, hands each
// message to the run first and gives a quit request back.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace ui {

// Dispatches the thread's messages one at a time, waiting while there is
// none, until `done()` is true. `done` is asked before every wait, so a run
// that is over before its first message waits for nothing. `pretranslate`
// sees each message first; when it answers true it took the message, which
// is then neither translated nor dispatched.
//
// Returns the exit code of a quit request (WM_QUIT) that ended the loop.
// The loop took it out of the queue, but it belongs to the loop that runs
// the caller: post it again (PostQuitMessage) once the run is over. The
// loop also ends, with no quit request, when the thread's queue fails.
std::optional<int> RunModalLoop(const std::function<bool()>& done,
                                const std::function<bool(const MSG&)>& pretranslate);

}  // namespace ui
