/*
 * Answers Active Accessibility calls on one node of a control's tree by reading that tree. Calls
 * that need the tree go through Call, or through CallOn when the client names a child, which first
 * turns the child id into a path. Nodes that are found go back to the client through Refer, as a
 * child id where that is enough and otherwise as a new object on the same connection. The default
 * action is not run inside the client's call but queued with Later. The connection is the only
 * state the objects share, and it is how the server cuts them off when the window ends.
 */
#include "ui/accessibility/AccessibleObject.h"

#include <servprov.h>
#include <uiautomationcore.h>

#include <algorithm>
#include <string>

#include "ui/accessibility/AccessibleServer.h"
#include "ui/accessibility/ComReference.h"

namespace ui::accessibility {
namespace {

// An empty text gives S_FALSE with a null string, so a client can tell a node without a text from
// a failure. Otherwise the caller owns the new BSTR and has to free it.
HRESULT ToBstr(const std::wstring& text, BSTR* out) {
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), UINT(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// True for equal paths too, and for the empty prefix, which is the root and contains every node:
// {2} is a prefix of {2, 0} but not of {3}. The size test must come first, because std::equal
// reads as many elements of `node` as the prefix has.
bool IsPrefix(const Path& prefix, const Path& node) {
    return prefix.size() <= node.size() && std::equal(prefix.begin(), prefix.end(), node.begin());
}

// One object stands for one node; its simple children have no object and are addressed through it
// by child id. Reference counting comes from ConnectedObject and is shared by both COM interfaces.
class AccessibleObject final : public IAccessible, public IServiceProvider, public ConnectedObject {
public:
    AccessibleObject(std::shared_ptr<Connection> connection, Path node)
        : ConnectedObject(std::move(connection)), self_(std::move(node)) {}

    // Drops the references that COM's stubs hold for remote clients. These may be the last ones,
    // so the caller must hold a reference of its own during the call, as
    // AccessibleServer::Disconnect does.
    void CutOff() override { CoDisconnectObject(static_cast<IAccessible*>(this), 0); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        // IUnknown is inherited twice, through IAccessible and IServiceProvider, so one of the two
        // has to be chosen. COM requires the same pointer for every IUnknown query on an object;
        // this is the one through IAccessible.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
            riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        if (riid == __uuidof(IServiceProvider)) {
            *out = static_cast<IServiceProvider*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

    // IServiceProvider: the node's UI Automation provider, for a client
    // that found the node here (service IRawElementProviderSimple).
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (service != __uuidof(IRawElementProviderSimple)) return E_NOINTERFACE;
        return Call(out, [&](const AccessibleTree&) -> HRESULT {
            // UiaElement passes over one reference, which this holder gives back when the body
            // ends. The client's reference is the one its QueryInterface adds. The holder is empty
            // when UI Automation could not be loaded.
            const ComReference<IRawElementProviderSimple> element(
                connection_->server->UiaElement(connection_->hwnd, self_));
            if (!element) return E_NOINTERFACE;
            return element.Get()->QueryInterface(riid, out);
        });
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(); }

    // IDispatch: no type information; clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return Call(parent, [&](const AccessibleTree&) -> HRESULT {
            // The root has no parent in the tree, so the system's object for the window itself is
            // returned. For other nodes the last index is dropped: the parent of {3, 1} is {3}.
            // The root must be handled first, since an empty path has no last index to drop.
            if (self_.empty())
                return AccessibleObjectFromWindow(connection_->hwnd, DWORD(OBJID_WINDOW),
                                                  __uuidof(IDispatch),
                                                  reinterpret_cast<void**>(parent));
            *parent = NewAccessibleObject(connection_, Path(self_.begin(), self_.end() - 1));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return Call(count, [&](const AccessibleTree& tree) {
            *count = tree.ChildCount(self_);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return CallOn(child, out, [&](const AccessibleTree& tree, const Path& node) -> HRESULT {
            // CHILDID_SELF resolves to this node, which is not a child of itself.
            if (node == self_) return E_INVALIDARG;
            // S_FALSE with a null object tells the client to go on using this object with the
            // child id. Refer draws the same line, so a childless child is named by id in both
            // places.
            if (tree.ChildCount(node) == 0) return S_FALSE;  // a simple element
            *out = NewAccessibleObject(connection_, node);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return CallOn(child, name, [&](const AccessibleTree& tree, const Path& node) {
            return ToBstr(tree.Name(node), name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return CallOn(child, value, [&](const AccessibleTree& tree, const Path& node) -> HRESULT {
            // Having no value and having an empty one are different answers. A row gives
            // DISP_E_MEMBERNOTFOUND, while an empty cell gives S_OK with a zero-length string;
            // that is why ToBstr, which answers empty text with S_FALSE, is not used here.
            auto text = tree.Value(node);
            if (!text) return DISP_E_MEMBERNOTFOUND;
            *value = SysAllocStringLen(text->data(), UINT(text->size()));
            return *value ? S_OK : E_OUTOFMEMORY;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        // There is nothing to tell, yet the call still goes through CallOn, so that a wrong child
        // id or a window that is gone gives its own error instead of S_FALSE.
        return CallOn(child, out, [](const AccessibleTree&, const Path&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return CallOn(child, role, [&](const AccessibleTree& tree, const Path& node) {
            role->vt = VT_I4;
            role->lVal = tree.Role(node);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return CallOn(child, state, [&](const AccessibleTree& tree, const Path& node) {
            state->vt = VT_I4;
            state->lVal = tree.State(node);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return CallOn(child, out, [](const AccessibleTree&, const Path&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return CallOn(child, out, [](const AccessibleTree&, const Path&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return Call(focus, [&](const AccessibleTree& tree) {
            auto node = tree.Focus();
            // The control has one focus, but an object speaks only for its own subtree. With the
            // focus on cell {2, 1}, the object of row {2} answers child id 2, the root answers
            // with a new object for the cell, and the object of row {3} answers S_FALSE.
            if (!node || !IsPrefix(self_, *node)) return S_FALSE;  // VT_EMPTY: not here
            return Refer(tree, *node, focus);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return Call(selection, [&](const AccessibleTree& tree) {
            auto node = tree.Selection();
            if (!node || !IsPrefix(self_, *node)) return S_FALSE;  // VT_EMPTY: none here
            return Refer(tree, *node, selection);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return CallOn(child, action, [&](const AccessibleTree& tree, const Path& node) {
            return ToBstr(tree.DefaultAction(node), action);
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override {
        // Nothing is returned through `none`; it only gives Call an out value to check and clear.
        // Going through Call makes a lost window answer CO_E_OBJNOTCONNECTED here as well.
        int none = 0;
        return Call(&none, [](const AccessibleTree&) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        // Call checks and clears a single out value, here `left`, so all four are checked and
        // cleared before it. They stay zero if the call fails on the way.
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        return CallOn(child, left, [&](const AccessibleTree& tree, const Path& node) {
            const RECT r = tree.Bounds(node);
            *left = r.left;
            *top = r.top;
            *width = r.right - r.left;
            *height = r.bottom - r.top;
            // An empty rectangle means that the node has no place on the screen at present;
            // S_FALSE says so without making it an error.
            return IsRectEmpty(&r) ? S_FALSE : S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return CallOn(start, end, [&](const AccessibleTree& tree, const Path& from) -> HRESULT {
            Path to = from;
            switch (direction) {
                case NAVDIR_FIRSTCHILD:
                case NAVDIR_LASTCHILD: {
                    // A first or last child can be asked for only from the object itself, that is
                    // with CHILDID_SELF as the start; a start that is one of its children is
                    // refused.
                    if (from != self_) return E_INVALIDARG;
                    const int count = tree.ChildCount(from);
                    if (count == 0) return S_FALSE;
                    // Path indices count from 0, so with 5 children the last one is index 4.
                    to.push_back(direction == NAVDIR_FIRSTCHILD ? 0 : count - 1);
                    break;
                }
                case NAVDIR_NEXT:
                case NAVDIR_PREVIOUS: {
                    if (from.empty()) return S_FALSE;  // the control's siblings are windows
                    const Path parent(from.begin(), from.end() - 1);
                    // The step is taken first and then checked against the parent's child count.
                    // From {3, 0}, NAVDIR_PREVIOUS gives -1 and so S_FALSE; from {3, 0},
                    // NAVDIR_NEXT gives {3, 1} if row 3 has at least two cells.
                    to.back() += direction == NAVDIR_NEXT ? 1 : -1;
                    if (to.back() < 0 || to.back() >= tree.ChildCount(parent)) return S_FALSE;
                    break;
                }
                // The spatial directions (up, down, left, right) end here; only the order of the
                // tree can be followed.
                default:
                    return DISP_E_MEMBERNOTFOUND;
            }
            // A sibling of this object's own node is not below it, so Refer returns it as an
            // object; a sibling of a simple child comes back as a child id if it is simple too.
            return Refer(tree, to, end);
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
        return Call(hit, [&](const AccessibleTree& tree) {
            const auto node = DeepestNodeAt(tree, self_, x, y);
            if (!node) return S_FALSE;
            return Refer(tree, *node, hit);
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        int none = 0;
        return CallOn(child, &none, [&](const AccessibleTree& tree, const Path& node) -> HRESULT {
            // A node without a default action is refused at once, while the client can still be
            // told; once the action is queued, its outcome no longer reaches the client.
            if (tree.DefaultAction(node).empty()) return DISP_E_MEMBERNOTFOUND;
            // The path is captured by value, because the client may release this object before the
            // queue is run.
            Later(*connection_, [node](AccessibleTree& now) {
                // The tree may have changed since the request, for example by losing rows, so the
                // node is looked for again before it is acted on.
                if (Exists(now, node)) now.DoDefaultAction(node);
            });
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

private:
    // Runs `body` on the tree, on the window's thread, unless the window is
    // gone; `out` is checked and cleared first.
    template <typename Out, typename Body>
    HRESULT Call(Out* out, Body&& body) {
        return OnTreeOut(*connection_, CO_E_OBJNOTCONNECTED, out, body);
    }
    // The same for the node that `child` names.
    template <typename Out, typename Body>
    HRESULT CallOn(const VARIANT& child, Out* out, Body&& body) {
        return Call(out, [&](const AccessibleTree& tree) -> HRESULT {
            // Child ids are accepted as VT_I4 only. An id that resolves to no node is refused
            // below, so a body is never run without a node.
            if (child.vt != VT_I4) return E_INVALIDARG;
            auto node = ResolveChildId(tree, self_, child.lVal);
            if (!node) return E_INVALIDARG;
            return body(tree, *node);
        });
    }

    // `node` as this object hands it out: a child id for itself and its
    // simple children, else an object of its own.
    HRESULT Refer(const AccessibleTree& tree, const Path& node, VARIANT* out) {
        // The order of the cases matters: this node itself always goes out as CHILDID_SELF, even
        // when it has no children.
        if (node == self_) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
        } else if (node.size() == self_.size() + 1 && tree.ChildCount(node) == 0) {
            out->vt = VT_I4;
            // Child ids count from 1, because 0 is CHILDID_SELF: the child at index 4 has id 5.
            out->lVal = node.back() + 1;
        } else {
            out->vt = VT_DISPATCH;
            // The one reference of the new object passes to the client with the VARIANT.
            out->pdispVal = NewAccessibleObject(connection_, node);
        }
        return S_OK;
    }

    // A position rather than an identity: {4} is whatever row stands at index 4 when a call comes
    // in. It does not change during the object's life.
    const Path self_;
};

}  // namespace

IAccessible* NewAccessibleObject(std::shared_ptr<Connection> connection, Path node) {
    return new AccessibleObject(std::move(connection), std::move(node));
}

}  // namespace ui::accessibility
