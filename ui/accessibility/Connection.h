// What a control's accessibility objects share with the control: its tree
// while the window lives, and the window. Objects outlive the window when a
// client still holds them; they then see no tree and fail cleanly.
//
// Clients may call from any thread (a host thread in the multithreaded
// apartment, a screen reader's hook on a thread of its own, the system's
// RPC threads): every call is carried out on the window's thread, where the
// control and its data change, so the tree is only ever read there.
#pragma once

#include <oleacc.h>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "ui/accessibility/AccessibleTree.h"

namespace ui::accessibility {

class ConnectedObject;

struct Connection {
    AccessibleTree* tree = nullptr;  // not owned; null once the window is gone (its thread only)
    HWND hwnd = nullptr;
    DWORD thread = 0;  // the window's thread
    std::mutex live_lock;
    std::vector<ConnectedObject*> live;  // the objects alive, not owned (each leaves at its end)
};

// One object handed out to clients (an IAccessible, a UI Automation
// provider), reference counted as COM wants. It joins its connection's
// live objects while it exists, so the server can cut it off at the end.
class ConnectedObject {
public:
    explicit ConnectedObject(std::shared_ptr<Connection> connection);
    virtual ~ConnectedObject();
    ConnectedObject(const ConnectedObject&) = delete;
    ConnectedObject& operator=(const ConnectedObject&) = delete;

    ULONG AddReference() { return ULONG(InterlockedIncrement(&refs_)); }
    ULONG ReleaseReference();
    // A reference, unless the last one is gone already (the object is being freed).
    bool TryAddReference();
    // Makes the system's stubs for clients in other apartments let go of
    // the object. Runs on the window's thread, once its tree is gone.
    virtual void CutOff() = 0;

protected:
    const std::shared_ptr<Connection> connection_;

private:
    LONG refs_ = 1;
};

// Runs `call` (HRESULT()) on the connection's window thread: at once when
// called there, else handed to that thread through the window and waited
// for. CO_E_OBJNOTCONNECTED when the window is gone.
HRESULT HandToWindowThread(Connection& connection, HRESULT (*call)(void*), void* context);
template <typename Call>
HRESULT OnWindowThread(Connection& connection, Call&& call) {
    if (GetCurrentThreadId() == connection.thread) return call();
    return HandToWindowThread(
        connection, [](void* c) -> HRESULT { return (*static_cast<Call*>(c))(); }, &call);
}

// The call handed to the window's thread: WindowCallMessage() is sent to
// the window with wparam the Connection and lparam a WindowCall.
struct WindowCall {
    HRESULT (*call)(void*);
    void* context;
    HRESULT result = CO_E_OBJNOTCONNECTED;
};
UINT WindowCallMessage();

// A node's child id as an event names it, seen from the control's own
// object: CHILDID_SELF for the control, 1 + index for its children, and for
// the grandchildren (the cells of a row) the negative of 1 + 256 * child +
// grandchild, so a node's children are at most 256.
long ChildIdOf(const Path& node);
// The node `id` names as seen from `self` (ids of grandchildren only from
// the control's own object); nothing when there is no such node now.
std::optional<Path> ResolveChildId(const AccessibleTree& tree, const Path& self, long id);

// The message a control posts to itself to carry out a default action that
// a client asked for (wparam 0, lparam the node's ChildIdOf).
UINT DefaultActionMessage();

}  // namespace ui::accessibility
