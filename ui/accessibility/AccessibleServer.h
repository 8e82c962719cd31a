// The accessibility side of one control's window: answers WM_GETOBJECT for
// its object id with an IAccessible of ours and for UiaRootObjectId with a
// UI Automation provider of ours, both read from the same tree; carries out
// what clients asked for in the control's own turn and the calls clients
// made on other threads; and raises the control's events in both views. The
// control calls Handle first in its window procedure. When the window goes
// (or the server before it), every object handed out is cut off: clients
// that still hold one get CO_E_OBJNOTCONNECTED (UIA_E_ELEMENTNOTAVAILABLE),
// and the system lets go of them. Once it has handed out an object, the
// module stays loaded for good.
//
//   LRESULT result;
//   if (accessible_.Handle(Hwnd(), msg, wparam, lparam, result)) return result;
//   accessible_.Notify(Hwnd(), EVENT_OBJECT_FOCUS, {row, column});
#pragma once

#include <uiautomationcore.h>

#include <memory>

#include "ui/accessibility/ComApartment.h"
#include "ui/accessibility/ComReference.h"
#include "ui/accessibility/Connection.h"
#include "ui/accessibility/MappedTree.h"

namespace ui::accessibility {

class AccessibleServer {
public:
    // `tree` (not owned) outlives the server or the window, whichever ends
    // first. `object_id`: OBJID_CLIENT, or OBJID_TITLEBAR for a frame (whose
    // UI Automation element is then the window, the title bar its child). A
    // table's UI Automation element has a header besides (HeadedTableTree).
    explicit AccessibleServer(AccessibleTree& tree, LONG object_id = OBJID_CLIENT);
    ~AccessibleServer();
    AccessibleServer(const AccessibleServer&) = delete;
    AccessibleServer& operator=(const AccessibleServer&) = delete;

    // WM_GETOBJECT for our objects, our own messages and the window's end;
    // true when `result` is the message's result.
    bool Handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);

    // NotifyWinEvent for `node` (in-context hooks run inside this call), and
    // the same news for UI Automation's clients: EVENT_OBJECT_FOCUS as focus
    // changed, VALUECHANGE, NAMECHANGE and STATECHANGE as the value, name
    // and enabling changed, REORDER (the node's children came or went) as
    // its structure changed.
    void Notify(HWND hwnd, DWORD event, const Path& node = {}) const;

    // The UI Automation provider of `node` with one reference, for a client
    // that reached the node through Active Accessibility; null when UI
    // Automation is not there. On the window's thread.
    IRawElementProviderSimple* UiaElement(HWND hwnd, const Path& node);

private:
    void Connect(HWND hwnd);
    bool ConnectUia(HWND hwnd);
    std::shared_ptr<Connection> NewConnection(HWND hwnd, AccessibleTree& tree);
    void RaiseUia(DWORD event, const Path& node) const;
    void Disconnect();
    // The view of `connection` (wparam of our messages), if it is one of ours.
    Connection* Own(WPARAM connection) const;
    Path UiaPath(const Path& node) const { return uia_view_ ? uia_view_->Outer(node) : node; }

    AccessibleTree& tree_;
    LONG object_id_;
    UINT later_message_;  // looked up once: Handle sees every message
    UINT window_call_message_;
    ComApartment apartment_;                            // from the first WM_GETOBJECT to the end
    std::shared_ptr<Connection> msaa_;                  // null until first asked, and after the end
    ComReference<IAccessible> root_;                    // while connected
    std::unique_ptr<MappedTree> uia_view_;              // UI Automation's view, where it has one
    std::shared_ptr<Connection> uia_;                   // null until first asked, and after the end
    ComReference<IRawElementProviderSimple> uia_root_;  // while connected
};

}  // namespace ui::accessibility
