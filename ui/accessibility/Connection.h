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

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "ui/accessibility/AccessibleTree.h"

namespace ui::accessibility {

class AccessibleServer;
class ConnectedObject;
namespace uia {
struct Core;
}

// What the objects of one view (Active Accessibility or UI Automation) of a
// control share. The tree, the server and what is to be done later are
// only touched on the window's thread.
struct Connection {
    AccessibleTree* tree = nullptr;        // not owned; null once the window is gone
    AccessibleServer* server = nullptr;    // not owned; null once the window is gone
    std::shared_ptr<const uia::Core> uia;  // UI Automation's side: its core
    HWND hwnd = nullptr;
    DWORD thread = 0;  // the window's thread
    std::vector<std::function<void(AccessibleTree&)>> later;
    std::mutex live_lock;
    std::vector<ConnectedObject*> live;  // the objects alive, not owned (each leaves at its end)
};

// Carries `action` out in the control's own turn, not inside a client's
// call: an action may open a box or close the dialog. Dropped when the
// window is gone by then. On the window's thread.
void Later(Connection& connection, std::function<void(AccessibleTree&)> action);
// Whether `node` is in the tree now.
bool Exists(const AccessibleTree& tree, const Path& node);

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

// Runs `body` (HRESULT(AccessibleTree&)) on the connection's tree, on the
// window's thread; `gone` when the window is gone. A failure inside comes
// out as E_FAIL, never as an exception.
template <typename Body>
HRESULT OnTree(Connection& connection, HRESULT gone, Body&& body) {
    return OnWindowThread(connection, [&]() -> HRESULT {
        if (!connection.tree) return gone;
        try {
            return body(*connection.tree);
        } catch (...) {
            return E_FAIL;
        }
    });
}

// An out-parameter as a call leaves it when it fails: empty.
inline void ClearOut(VARIANT* v) {
    VariantInit(v);
}
template <typename T>
void ClearOut(T** p) {
    *p = nullptr;
}
inline void ClearOut(long* n) {
    *n = 0;
}
inline void ClearOut(int* n) {  // BOOL too
    *n = 0;
}

// OnTree for a call with an out-parameter: `out` is checked and cleared
// first, and cleared again when the call fails.
template <typename Out, typename Body>
HRESULT OnTreeOut(Connection& connection, HRESULT gone, Out* out, Body&& body) {
    if (!out) return E_POINTER;
    ClearOut(out);
    const HRESULT hr = OnTree(connection, gone, body);
    if (FAILED(hr)) ClearOut(out);
    return hr;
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

// The message a control posts to itself to carry out what clients asked
// for (wparam the Connection whose `later` actions are due).
UINT LaterMessage();

}  // namespace ui::accessibility
