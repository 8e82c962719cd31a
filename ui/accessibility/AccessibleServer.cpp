#include "ui/accessibility/AccessibleServer.h"

#include "ui/accessibility/AccessibleObject.h"

namespace ui::accessibility {

AccessibleServer::AccessibleServer(AccessibleTree& tree, LONG object_id)
    : tree_(tree), object_id_(object_id), default_action_message_(DefaultActionMessage()) {}

AccessibleServer::~AccessibleServer() {
    Disconnect();
}

bool AccessibleServer::Handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    if (msg == WM_GETOBJECT && DWORD(lparam) == DWORD(object_id_)) {
        // The id is compared as a DWORD: on 64 bits lparam may carry it
        // sign-extended or not.
        if (!connection_) {
            connection_ = std::make_shared<Connection>(Connection{&tree_, hwnd, {}});
            root_ = NewAccessibleObject(connection_, {});
        }
        result = LresultFromObject(__uuidof(IAccessible), wparam, root_);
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

void AccessibleServer::Disconnect() {
    if (!connection_) return;
    connection_->tree = nullptr;
    // Stubs of the system hold references for clients in other processes;
    // disconnecting makes them let go (and may end objects, so a copy).
    const std::vector<IAccessible*> live = connection_->live;
    for (IAccessible* object : live) {
        object->AddRef();
        CoDisconnectObject(object, 0);
        object->Release();
    }
    root_->Release();
    root_ = nullptr;
    connection_.reset();
}

}  // namespace ui::accessibility
