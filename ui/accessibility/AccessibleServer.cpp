/*
 * Answers a control's accessibility messages and raises its events in two views, Active
 * Accessibility and UI Automation. Each view is set up on its first WM_GETOBJECT and has a
 * Connection of its own, through which the objects handed out reach the tree. The address of that
 * Connection comes back as wparam in the server's own messages, which carry calls to the window's
 * thread and run queued actions. Notify takes paths of the control's tree and translates them for
 * UI Automation, whose tree may be a wrapper. Disconnect takes both views down at WM_NCDESTROY or
 * in the destructor.
 */
#include "ui/accessibility/AccessibleServer.h"

#include "os/Library.h"
#include "ui/accessibility/AccessibleObject.h"
#include "ui/accessibility/HeadedTableTree.h"
#include "ui/accessibility/TitledWindowTree.h"
#include "ui/accessibility/UiaApi.h"
#include "ui/accessibility/UiaElement.h"

namespace ui::accessibility {

AccessibleServer::AccessibleServer(AccessibleTree& tree, LONG object_id)
    : tree_(tree),
      object_id_(object_id),
      later_message_(LaterMessage()),
      window_call_message_(WindowCallMessage()) {}

AccessibleServer::~AccessibleServer() {
    Disconnect();
}

bool AccessibleServer::Handle(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // Object ids are compared as DWORDs: on 64 bits lparam may carry them
    // sign-extended or not.
    if (msg == WM_GETOBJECT && DWORD(lparam) == DWORD(object_id_)) {
        Connect(hwnd);
        result = LresultFromObject(__uuidof(IAccessible), wparam, root_.Get());
        return true;
    }
    // If UI Automation cannot be loaded, the message falls through and false is returned, so the
    // window procedure treats it like any other.
    if (msg == WM_GETOBJECT && DWORD(lparam) == DWORD(uia::kRootObjectId) && ConnectUia(hwnd)) {
        result = uia_->uia->ReturnRawElementProvider(hwnd, wparam, lparam, uia_root_.Get());
        return true;
    }
    // A message id of 0 would match WM_NULL, whose parameters are not ours, so it is ruled out
    // here and below.
    if (msg == window_call_message_ && msg != 0) {
        // Only calls of this server's own objects: another window may have
        // been given the handle of a window that is gone.
        if (Own(wparam)) {
            auto* call = reinterpret_cast<WindowCall*>(lparam);
            call->result = call->call(call->context);
        }
        result = 0;
        return true;
    }
    if (msg == later_message_ && msg != 0) {
        if (Connection* connection = Own(wparam)) {
            // The queue is emptied before the actions run, since an action may queue another one;
            // adding to the container while it is being walked would break the loop.
            auto due = std::move(connection->later);
            connection->later.clear();
            for (auto& action : due) action(*connection->tree);
        }
        result = 0;
        return true;
    }
    // Returns false all the same, so that the window procedure still gets to do its own work for
    // this message.
    if (msg == WM_NCDESTROY) Disconnect();
    return false;
}

// Only compares the address and never follows it, so a stale or foreign wparam does no harm and
// gives null.
Connection* AccessibleServer::Own(WPARAM connection) const {
    for (const auto& own : {msaa_, uia_})
        if (own && connection == reinterpret_cast<WPARAM>(own.get())) return own.get();
    return nullptr;
}

void AccessibleServer::Notify(HWND hwnd, DWORD event, const Path& node) const {
    if (!hwnd) return;
    NotifyWinEvent(event, hwnd, object_id_, ChildIdOf(node));
    // UI Automation hears of events only after a client has asked for its provider, and the
    // elements are built only while somebody listens.
    if (uia_ && uia_->uia->ClientsAreListening()) RaiseUia(event, UiaPath(node));
}

// `node` is a path in UI Automation's view, already translated by UiaPath, and uia_ must be
// connected.
void AccessibleServer::RaiseUia(DWORD event, const Path& node) const {
    const uia::Core& core = *uia_->uia;
    const ComReference<IRawElementProviderSimple> owned(NewUiaElement(uia_, node));
    IRawElementProviderSimple* const element = owned.Get();
    const AccessibleTree& tree = *uia_->tree;
    // `before` stays VT_EMPTY throughout, as the old value is not kept; clients get only the new
    // one.
    VARIANT before, now;
    VariantInit(&before);
    VariantInit(&now);
    switch (event) {
        case EVENT_OBJECT_FOCUS:
            core.RaiseAutomationEvent(element, uia::kFocusChanged);
            break;
        case EVENT_OBJECT_VALUECHANGE:
        case EVENT_OBJECT_NAMECHANGE: {
            const bool value = event == EVENT_OBJECT_VALUECHANGE;
            const std::wstring text = value ? tree.Value(node).value_or(L"") : tree.Name(node);
            now.vt = VT_BSTR;
            now.bstrVal = SysAllocStringLen(text.data(), UINT(text.size()));
            core.RaiseAutomationPropertyChangedEvent(
                element, value ? UIA_ValueValuePropertyId : UIA_NamePropertyId, before, now);
            break;
        }
        case EVENT_OBJECT_STATECHANGE:
            now.vt = VT_BOOL;
            // The sense is reversed: the state has a bit for unavailable, the property says
            // enabled.
            now.boolVal =
                tree.State(node) & STATE_SYSTEM_UNAVAILABLE ? VARIANT_FALSE : VARIANT_TRUE;
            core.RaiseAutomationPropertyChangedEvent(element, UIA_IsEnabledPropertyId, before, now);
            break;
        case EVENT_OBJECT_REORDER:
            // This entry point may be absent from the loaded core, in which case the event is left
            // out.
            if (core.RaiseStructureChangedEvent) {
                std::vector<int> id = UiaRuntimeId(node);
                core.RaiseStructureChangedEvent(element, uia::kChildrenInvalidated, id.data(),
                                                int(id.size()));
            }
            break;
    }
    // Frees the string of a value or name event; for the other events there is nothing to free.
    VariantClear(&now);
}

IRawElementProviderSimple* AccessibleServer::UiaElement(HWND hwnd, const Path& node) {
    if (!ConnectUia(hwnd)) return nullptr;
    return NewUiaElement(uia_, UiaPath(node));
}

std::shared_ptr<Connection> AccessibleServer::NewConnection(HWND hwnd, AccessibleTree& tree) {
    apartment_.Enter();
    // A client may hold an object after the run and the host may then free
    // the module: its code must still be there for the client's release.
    os::Library::PinModuleOf(reinterpret_cast<const void*>(&LaterMessage));
    auto connection = std::make_shared<Connection>();
    connection->tree = &tree;
    connection->server = this;
    connection->hwnd = hwnd;
    connection->thread = GetCurrentThreadId();
    return connection;
}

void AccessibleServer::Connect(HWND hwnd) {
    if (msaa_) return;
    msaa_ = NewConnection(hwnd, tree_);
    root_.Reset(NewAccessibleObject(msaa_, {}));
}

bool AccessibleServer::ConnectUia(HWND hwnd) {
    if (uia_) return true;
    std::shared_ptr<const uia::Core> core = uia::LoadCore();
    // Nothing has been set yet, so a later request tries again.
    if (!core) return false;
    if (object_id_ == OBJID_TITLEBAR)
        uia_view_ = std::make_unique<TitledWindowTree>(tree_, hwnd);
    else if (tree_.ColumnCount() > 0)
        uia_view_ = std::make_unique<HeadedTableTree>(tree_);
    // The connection keeps a plain pointer to the wrapper, or to the control's tree where there is
    // none. The wrapper must therefore be made before it and freed after it, as Disconnect does.
    uia_ = NewConnection(hwnd, uia_view_ ? *uia_view_ : tree_);
    uia_->uia = std::move(core);
    uia_root_.Reset(NewUiaElement(uia_, {}));
    return true;
}

void AccessibleServer::Disconnect() {
    for (std::shared_ptr<Connection>* view : {&msaa_, &uia_}) {
        std::shared_ptr<Connection>& connection = *view;
        if (!connection) continue;
        // Tree and server are cleared before any object is cut off, so that a call arriving
        // meanwhile finds the connection ended. Queued actions are dropped unrun.
        connection->tree = nullptr;
        connection->server = nullptr;
        connection->later.clear();
        // The system holds references for clients in other apartments (the
        // stubs, UI Automation's core); cutting the objects off makes it let
        // go (and may end objects, so each is held meanwhile; one already on
        // its way out is left alone).
        std::vector<ConnectedObject*> held;
        {
            // The lock covers only the collecting. Cutting off and releasing may end objects, so
            // both happen after it is given back.
            std::lock_guard<std::mutex> lock(connection->live_lock);
            for (ConnectedObject* object : connection->live)
                if (object->TryAddReference()) held.push_back(object);
        }
        for (ConnectedObject* object : held) {
            object->CutOff();
            object->ReleaseReference();
        }
        connection.reset();
    }
    root_.Reset();
    uia_root_.Reset();
    uia_view_.reset();
    apartment_.Leave();
}

}  // namespace ui::accessibility
