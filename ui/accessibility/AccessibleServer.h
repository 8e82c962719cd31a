// The accessibility side of one control's window: answers WM_GETOBJECT for
// its object id with an IAccessible of ours, carries out the default
// actions clients asked for and the calls clients made on other threads,
// and raises the control's events. Once it has handed out an object, the
// module stays loaded for good. The control
// calls Handle first in its window procedure. When the window goes (or the
// server before it), every object handed out is cut off: clients that still
// hold one get CO_E_OBJNOTCONNECTED, and the system's stubs let go of them.
//
//   LRESULT result;
//   if (accessible_.Handle(Hwnd(), msg, wparam, lparam, result)) return result;
//   accessible_.Notify(Hwnd(), EVENT_OBJECT_FOCUS, {row, column});
#pragma once

#include <memory>

#include "ui/accessibility/ComApartment.h"
#include "ui/accessibility/Connection.h"

namespace ui::accessibility {

class AccessibleServer {
public:
    // `tree` (not owned) outlives the server or the window, whichever ends
    // first. `object_id`: OBJID_CLIENT, or OBJID_TITLEBAR for a frame.
    explicit AccessibleServer(AccessibleTree& tree, LONG object_id = OBJID_CLIENT);
    ~AccessibleServer();
    AccessibleServer(const AccessibleServer&) = delete;
    AccessibleServer& operator=(const AccessibleServer&) = delete;

    // WM_GETOBJECT for our object, our default-action and call messages and
    // the window's end; true when `result` is the message's result.
    bool Handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);

    // NotifyWinEvent for `node`: in-context hooks run inside this call.
    void Notify(HWND hwnd, DWORD event, const Path& node = {}) const;

private:
    void Connect(HWND hwnd);
    void Disconnect();

    AccessibleTree& tree_;
    LONG object_id_;
    UINT default_action_message_;  // looked up once: Handle sees every message
    UINT window_call_message_;
    ComApartment apartment_;                  // from the first WM_GETOBJECT to the end
    std::shared_ptr<Connection> connection_;  // null until first asked, and after the end
    IAccessible* root_ = nullptr;             // one reference, while connected
};

}  // namespace ui::accessibility
