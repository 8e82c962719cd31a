#include "ui/accessibility/AccessibleServer.h"

#include "os/Library.h"
#include "ui/accessibility/AccessibleObject.h"

namespace ui::accessibility {

AccessibleServer::AccessibleServer(AccessibleTree& tree, LONG object_id)
    : tree_(tree),
      object_id_(object_id),
      default_action_message_(DefaultActionMessage()),
      window_call_message_(WindowCallMessage()) {}

AccessibleServer::~AccessibleServer() {
    Disconnect();
}

bool AccessibleServer::Handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    if (msg == WM_GETOBJECT && DWORD(lparam) == DWORD(object_id_)) {
        // The id is compared as a DWORD: on 64 bits lparam may carry it
        // sign-extended or not.
        Connect(hwnd);
        result = LresultFromObject(__uuidof(IAccessible), wparam, root_);
        return true;
    }
    if (msg == window_call_message_ && msg != 0) {
        // Only calls of this server's own objects: another window may have
        // been given the handle of a window that is gone.
        if (connection_ && wparam == reinterpret_cast<WPARAM>(connection_.get())) {
            auto* call = reinterpret_cast<WindowCall*>(lparam);
            call->result = call->call(call->context);
        }
        result = 0;
        return true;
    }
    if (msg == default_action_message_ && msg != 0 && connection_) {
        if (auto node = ResolveChildId(tree_, {}, LONG(lparam))) tree_.DoDefaultAction(*node);
        result = 0;
        return true;
    }
    if (msg == WM_NCDESTROY) Disconnect();
    return false;
}

void AccessibleServer::Notify(HWND hwnd, DWORD event, const Path& node) const {
    if (hwnd) NotifyWinEvent(event, hwnd, object_id_, ChildIdOf(node));
}

void AccessibleServer::Connect(HWND hwnd) {
    if (connection_) return;
    apartment_.Enter();
    auto connection = std::make_shared<Connection>();
    connection->tree = &tree_;
    connection->hwnd = hwnd;
    connection->thread = GetCurrentThreadId();
    connection_ = std::move(connection);
    root_ = NewAccessibleObject(connection_, {});
    // A client may hold an object after the run and the host may then free
    // the module: its code must still be there for the client's release.
    os::Library::PinModuleOf(reinterpret_cast<const void*>(&DefaultActionMessage));
}

void AccessibleServer::Disconnect() {
    if (!connection_) return;
    connection_->tree = nullptr;
    // Stubs of the system hold references for clients in other apartments;
    // cutting the objects off makes them let go (and may end objects, so
    // each is held meanwhile; one already on its way out is left alone).
    std::vector<ConnectedObject*> held;
    {
        std::lock_guard<std::mutex> lock(connection_->live_lock);
        for (ConnectedObject* object : connection_->live)
            if (object->TryAddReference()) held.push_back(object);
    }
    for (ConnectedObject* object : held) {
        object->CutOff();
        object->ReleaseReference();
    }
    root_->Release();
    root_ = nullptr;
    connection_.reset();
    apartment_.Leave();
}

}  // namespace ui::accessibility
