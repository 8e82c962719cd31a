/*
 * Answers UI Automation's calls for one node of an accessible tree, named by its path of child
 * indexes. Calls that read the tree run a body through OnNode or Call, which refuse with kGone
 * when the path leads to no node. The node's Kind decides which pattern interfaces it hands out.
 * Calls that change the control check the node first and then queue the change with Later, which
 * looks for the node again before acting. Elements keep no pointers to one another: a neighbour,
 * cell or root handed out is a new object on the same connection.
 */
#include "ui/accessibility/UiaElement.h"

#include <cmath>
#include <string>

#include "ui/accessibility/ComReference.h"
#include "ui/accessibility/UiaApi.h"

namespace ui::accessibility {
namespace {

using namespace uia;

// The answer when the node, or the whole tree, is no longer there.
constexpr HRESULT kGone = kElementNotAvailable;
constexpr HRESULT kNotEnabled = kElementNotEnabled;
constexpr HRESULT kInvalid = kInvalidOperation;

// What a node can do, as far as patterns go; PatternOf and Property choose by it.
enum class Kind { kOther, kTable, kRow, kCell, kButton };

// Works from the tree's present state, so a node's kind can change between two calls, for instance
// when a table gets its first column.
Kind KindOf(const AccessibleTree& tree, const Path& node) {
    switch (tree.Role(node)) {
        case ROLE_SYSTEM_TABLE:
            return tree.ColumnCount() > 0 ? Kind::kTable : Kind::kOther;
        case ROLE_SYSTEM_ROW:
            return Kind::kRow;
        case ROLE_SYSTEM_CELL:
            // A cell counts as one only with a place in the grid. Code that has seen kCell may
            // therefore dereference GridPlace on the same tree.
            return tree.GridPlace(node) ? Kind::kCell : Kind::kOther;
        case ROLE_SYSTEM_PUSHBUTTON:
            return Kind::kButton;
    }
    return Kind::kOther;
}

CONTROLTYPEID ControlTypeOf(const AccessibleTree& tree, const Path& node) {
    // Zero means the node names no type of its own, and its role decides below.
    if (const int own = tree.UiaControlType(node)) return own;
    switch (tree.Role(node)) {
        case ROLE_SYSTEM_TABLE:
            return kDataGrid;
        case ROLE_SYSTEM_ROW:
            return kDataItem;
        case ROLE_SYSTEM_CELL:
            // A cell that can be edited is announced as an edit field, a read-only one as plain
            // text.
            return tree.State(node) & STATE_SYSTEM_READONLY ? kText : kEdit;
        case ROLE_SYSTEM_PUSHBUTTON:
            return kButton;
        case ROLE_SYSTEM_TOOLBAR:
            return kToolBar;
        case ROLE_SYSTEM_TITLEBAR:
            return kTitleBar;
        case ROLE_SYSTEM_WINDOW:
            return kWindow;
    }
    return kPane;
}

// Expects `v` to be VT_EMPTY on entry. The type is set only after the allocation has succeeded, so
// a failed one leaves a valid empty VARIANT and not a null string.
void SetText(VARIANT* v, const std::wstring& text) {
    if (text.empty()) return;  // VT_EMPTY: the core's default
    v->bstrVal = SysAllocStringLen(text.data(), UINT(text.size()));
    if (v->bstrVal) v->vt = VT_BSTR;
}

void SetBool(VARIANT* v, bool value) {
    v->vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so a bool must not be stored directly.
    v->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetInt(VARIANT* v, int value) {
    v->vt = VT_I4;
    v->lVal = value;
}

// One object carries the interfaces of every kind, but hands out only those its node's kind has.
// Each base brings its own IUnknown and its own vtable pointer, so the casts to a particular base
// matter throughout: the same object has a different address through each interface.
class UiaElement final : public IRawElementProviderSimple,
                         public IRawElementProviderFragment,
                         public IRawElementProviderFragmentRoot,
                         public IInvokeProvider,
                         public IValueProvider,
                         public IGridProvider,
                         public IGridItemProvider,
                         public ITableProvider,
                         public ITableItemProvider,
                         public ISelectionProvider,
                         public ISelectionItemProvider,
                         public IScrollItemProvider,
                         public ConnectedObject {
public:
    UiaElement(std::shared_ptr<Connection> connection, Path node)
        : ConnectedObject(std::move(connection)), self_(std::move(node)) {}

    // Has the core let go of this provider, so that clients' references to it no longer lead here.
    void CutOff() override { connection_->uia->DisconnectProvider(Simple()); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // COM compares objects by their IUnknown pointer, so that request must get the same base
        // each time; Simple() is the one chosen. The fragment root interface is kept to the empty
        // path, the control's own node.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IRawElementProviderSimple))
            *out = Simple();
        else if (riid == __uuidof(IRawElementProviderFragment))
            *out = static_cast<IRawElementProviderFragment*>(this);
        else if (riid == __uuidof(IRawElementProviderFragmentRoot) && self_.empty())
            *out = static_cast<IRawElementProviderFragmentRoot*>(this);
        else
            *out = Pattern(riid);
        // Pattern also gives null when the node is gone, so a pattern request then ends here and
        // not with kGone.
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // This one pair overrides AddRef and Release of all the bases, so the object has a single
    // count whichever interface it is held by.
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(); }

    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        if (!options) return E_POINTER;
        // Not UseComThreading: calls are handed to the window's thread by
        // the element itself, whatever thread they come on (COM's own hand-
        // off deadlocks Wine's core, whose provider thread does not pump).
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID id, IUnknown** out) override {
        // PatternOf returns a void pointer to the exact interface. Each pattern interface derives
        // from IUnknown alone, so the same address is also its IUnknown and the cast from void
        // holds. A pattern the node lacks is a null result with S_OK, not an error.
        return Call(out, [&](const AccessibleTree& tree) {
            *out = static_cast<IUnknown*>(PatternOf(tree, id));
            if (*out) AddRef();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* out) override {
        return Call(out, [&](const AccessibleTree& tree) {
            // Ids that Property does not handle leave the VARIANT empty, which the core takes as
            // no answer from this provider.
            Property(tree, id, out);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
        return Call(out, [&](const AccessibleTree&) {
            // Only the control's own node is hosted by the window; nodes below it succeed with
            // null.
            if (!self_.empty()) return S_OK;
            return connection_->uia->HostProviderFromHwnd(connection_->hwnd, out);
        });
    }

    // IRawElementProviderFragment
    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction,
                                       IRawElementProviderFragment** out) override {
        return Call(out, [&](const AccessibleTree& tree) {
            // Works on a copy of the path and builds the target's path by arithmetic alone;
            // whether a node stands there is asked once, at the end.
            Path to = self_;
            switch (direction) {
                case NavigateDirection_Parent:
                    if (self_.empty()) return S_OK;  // the window's host knows
                    // Dropping the last index gives the parent: {2, 1} becomes {2}, and {2}
                    // becomes the empty path of the root.
                    to.pop_back();
                    break;
                case NavigateDirection_NextSibling:
                case NavigateDirection_PreviousSibling:
                    // The root's siblings are the window's affair, and back() on an empty path
                    // would be undefined.
                    if (self_.empty()) return S_OK;
                    // The index may run off either end: from {2, 0} the previous sibling is {2,
                    // -1}. The Exists test below decides, and a refused path leaves the result
                    // null.
                    to.back() += direction == NavigateDirection_NextSibling ? 1 : -1;
                    break;
                case NavigateDirection_FirstChild:
                case NavigateDirection_LastChild: {
                    const int count = tree.ChildCount(self_);
                    if (count == 0) return S_OK;
                    // With three children, the first is index 0 and the last is index 2. The count
                    // is known not to be zero here, so the index is never -1.
                    to.push_back(direction == NavigateDirection_FirstChild ? 0 : count - 1);
                    break;
                }
                default:
                    return E_INVALIDARG;
            }
            // No node in that direction is a normal answer: null with S_OK.
            if (Exists(tree, to)) *out = Fragment(to);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
        return Call(out, [&](const AccessibleTree&) {
            // Null tells the core to use the id it derives from the window.
            if (self_.empty()) return S_OK;  // the window's
            const std::vector<int> id = UiaRuntimeId(self_);
            *out = SafeArrayCreateVector(VT_I4, 0, ULONG(id.size()));
            if (!*out) return E_OUTOFMEMORY;
            // For VT_I4 the array copies the number behind the pointer, so the local vector may go
            // afterwards.
            for (LONG i = 0; i < LONG(id.size()); ++i) SafeArrayPutElement(*out, &i, (void*)&id[i]);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override {
        if (!out) return E_POINTER;
        *out = {};
        return OnNode([&](const AccessibleTree& tree) {
            // UiaRect holds a corner and a size where RECT holds two corners: (10, 20, 110, 50)
            // becomes left 10, top 20, width 100, height 30. On failure `out` keeps the zeros set
            // above.
            const RECT r = tree.Bounds(self_);
            *out = {double(r.left), double(r.top), double(r.right - r.left),
                    double(r.bottom - r.top)};
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
        // Null with S_OK says that no other fragment roots are embedded here; the node is still
        // checked.
        return Call(out, [](const AccessibleTree&) { return S_OK; });
    }
    // Focus goes the same way as selection: a row or cell becomes the current one, and other nodes
    // accept the call without effect.
    HRESULT STDMETHODCALLTYPE SetFocus() override { return Select(); }
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
        return Call(out, [&](const AccessibleTree&) {
            // The downcast is valid because NewUiaElement makes nothing but UiaElement objects. It
            // is needed to reach the fragment root base, which lies at another address than the
            // Simple one. The new object's reference passes to the caller.
            auto* root = static_cast<UiaElement*>(NewUiaElement(connection_, {}));
            *out = static_cast<IRawElementProviderFragmentRoot*>(root);
            return S_OK;
        });
    }

    // IRawElementProviderFragmentRoot
    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y,
                                                       IRawElementProviderFragment** out) override {
        // Coordinates can be negative on a monitor left of or above the primary one. There x =
        // -0.5 lies in pixel -1, while a plain cast would round towards zero and give pixel 0.
        return Call(out, [&](const AccessibleTree& tree) {
            // Screen pixels are whole; the floor keeps which pixel the point is in.
            const auto node = DeepestNodeAt(tree, self_, static_cast<long>(std::floor(x)),
                                            static_cast<long>(std::floor(y)));
            // A point outside every node is no error: the result stays null.
            if (!node) return S_OK;
            *out = Fragment(*node);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
        return Call(out, [&](const AccessibleTree& tree) {
            const std::optional<Path> focus = tree.Focus();
            // An empty path means the control itself has the focus. That is this root, which the
            // client already has, so null is returned for it as for no focus at all.
            if (focus && !focus->empty()) *out = Fragment(*focus);
            return S_OK;
        });
    }

    // IInvokeProvider
    HRESULT STDMETHODCALLTYPE Invoke() override {
        return OnNode([&](const AccessibleTree& tree) {
            // A node without a default action is refused in the same way as a disabled one.
            if (tree.DefaultAction(self_).empty() || !Enabled(tree)) return kNotEnabled;
            // S_OK means only that the action is queued; the client gets its answer before the
            // control acts.
            return Later([](AccessibleTree& now, const Path& node) { now.DoDefaultAction(node); });
        });
    }

    // IValueProvider: set as typed, refused where typing would be.
    HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override {
        if (!value) return E_POINTER;
        // The caller's string is good only during this call, while the queued change runs later,
        // so it is copied and captured by value.
        const std::wstring text(value);
        return OnNode([&](const AccessibleTree& tree) {
            // The tests go from the general to the particular, so each refusal has its own code:
            // disabled, then read-only, then a text that this node does not take.
            if (!Enabled(tree)) return kNotEnabled;
            if (tree.State(self_) & STATE_SYSTEM_READONLY) return kInvalid;
            if (!tree.CanSetValue(self_, text)) return E_INVALIDARG;
            return Later([text](AccessibleTree& now, const Path& node) {
                // Asked again because the control may have changed since the first test. By now
                // the client has its S_OK, so a refusal is silent.
                if (now.CanSetValue(node, text)) now.SetValue(node, text);
            });
        });
    }
    HRESULT STDMETHODCALLTYPE get_Value(BSTR* out) override {
        return Call(out, [&](const AccessibleTree& tree) {
            // A node without a value reads as an empty string, so null from the allocation can
            // only mean that memory ran out.
            const std::wstring text = tree.Value(self_).value_or(L"");
            *out = SysAllocStringLen(text.data(), UINT(text.size()));
            return *out ? S_OK : E_OUTOFMEMORY;
        });
    }
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) override {
        return Flag(out, [&](const AccessibleTree& tree) {
            return (tree.State(self_) & STATE_SYSTEM_READONLY) != 0;
        });
    }

    // IGridProvider
    HRESULT STDMETHODCALLTYPE GetItem(int row, int column,
                                      IRawElementProviderSimple** out) override {
        return Call(out, [&](const AccessibleTree& tree) {
            const std::optional<Path> cell = tree.GridCell(row, column);
            // For a row or column with no cell the client gets an error, not a null item.
            if (!cell) return E_INVALIDARG;
            *out = NewUiaElement(connection_, *cell);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_RowCount(int* out) override {
        return Number(out, [&](const AccessibleTree& tree) { return tree.GridRowCount(); });
    }
    HRESULT STDMETHODCALLTYPE get_ColumnCount(int* out) override {
        return Number(out, [&](const AccessibleTree& tree) { return tree.ColumnCount(); });
    }

    // IGridItemProvider
    HRESULT STDMETHODCALLTYPE get_Row(int* out) override {
        return Number(out,
                      [&](const AccessibleTree& tree) { return tree.GridPlace(self_)->first; });
    }
    HRESULT STDMETHODCALLTYPE get_Column(int* out) override {
        return Number(out,
                      [&](const AccessibleTree& tree) { return tree.GridPlace(self_)->second; });
    }
    HRESULT STDMETHODCALLTYPE get_RowSpan(int* out) override {
        // Cells are not merged, so both spans are 1; going through Number still reports a vanished
        // node.
        return Number(out, [](const AccessibleTree&) { return 1; });
    }
    HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* out) override {
        return Number(out, [](const AccessibleTree&) { return 1; });
    }
    HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** out) override {
        return Container(out);
    }

    // ITableProvider, ITableItemProvider: the header items of the columns;
    // the rows have none.
    HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** out) override {
        // An array of length zero, not a null one.
        return Call(out, [&](const AccessibleTree&) { return NewElementArray({}, out); });
    }
    HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** out) override {
        return Call(out, [&](const AccessibleTree& tree) {
            return NewElementArray(tree.ColumnHeaders(), out);
        });
    }
    HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(RowOrColumnMajor* out) override {
        if (!out) return E_POINTER;
        *out = kRowMajor;
        // The answer is the same for every table; the empty body is there only for OnNode's check
        // that the node still exists.
        return OnNode([](const AccessibleTree&) { return S_OK; });
    }
    HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** out) override {
        return Call(out, [&](const AccessibleTree&) { return NewElementArray({}, out); });
    }
    HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** out) override {
        return Call(out, [&](const AccessibleTree& tree) {
            const std::vector<Path> headers = tree.ColumnHeaders();
            const size_t column = size_t(tree.GridPlace(self_)->second);
            // A cell in column 2 gets headers[2] alone; a column past the end of the headers gets
            // an empty array.
            return NewElementArray(
                column < headers.size() ? std::vector<Path>{headers[column]} : std::vector<Path>{},
                out);
        });
    }

    // ISelectionProvider: the current cell.
    HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** out) override {
        return Call(out, [&](const AccessibleTree& tree) {
            const std::optional<Path> selected = tree.Selection();
            // The tree has at most one selected node, so the array holds one element or none.
            return NewElementArray(selected ? std::vector<Path>{*selected} : std::vector<Path>{},
                                   out);
        });
    }
    HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* out) override {
        // Goes with AddToSelection, which adds nothing to an existing selection.
        return Flag(out, [](const AccessibleTree&) { return false; });
    }
    HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* out) override {
        // Once there are rows one is expected to be current, which goes with RemoveFromSelection's
        // refusal; an empty table can have no selection.
        return Flag(out, [](const AccessibleTree& tree) { return tree.GridRowCount() > 0; });
    }

    // ISelectionItemProvider: a row or cell selected is the current one.
    HRESULT STDMETHODCALLTYPE Select() override {
        return OnNode([&](const AccessibleTree& tree) {
            // Only SetFocus gets here with other kinds, since PatternOf gives SelectionItem to
            // rows and cells alone. They succeed and nothing is queued.
            if (KindOf(tree, self_) != Kind::kRow && KindOf(tree, self_) != Kind::kCell)
                return S_OK;
            if (!Enabled(tree)) return kNotEnabled;
            return Later([](AccessibleTree& now, const Path& node) { now.Select(node); });
        });
    }
    HRESULT STDMETHODCALLTYPE AddToSelection() override {
        return OnNode([&](const AccessibleTree& tree) {
            // Adding the node that is already selected changes nothing and succeeds. Adding
            // another would make two, which this selection cannot hold.
            return tree.State(self_) & STATE_SYSTEM_SELECTED ? S_OK : kInvalid;
        });
    }
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override {
        // The selection can be moved with Select but not cleared.
        return OnNode([](const AccessibleTree&) { return kInvalid; });
    }
    HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* out) override {
        return Flag(out, [&](const AccessibleTree& tree) {
            return (tree.State(self_) & STATE_SYSTEM_SELECTED) != 0;
        });
    }
    HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** out) override {
        return Container(out);
    }

    // IScrollItemProvider
    HRESULT STDMETHODCALLTYPE ScrollIntoView() override {
        return OnNode([&](const AccessibleTree&) {
            // Needs no Enabled test, unlike Select: scrolling is accepted on a disabled node too.
            return Later([](AccessibleTree& now, const Path& node) { now.ScrollIntoView(node); });
        });
    }

private:
    // Picks one base by name, because a plain conversion of `this` to IUnknown would be ambiguous
    // among so many.
    IRawElementProviderSimple* Simple() { return static_cast<IRawElementProviderSimple*>(this); }
    // The result carries the new object's one reference, which goes to whoever receives the
    // pointer.
    IRawElementProviderFragment* Fragment(const Path& node) {
        auto* element = static_cast<UiaElement*>(NewUiaElement(connection_, node));
        return static_cast<IRawElementProviderFragment*>(element);
    }

    // The pattern interface `riid` names, if this node's kind has it.
    void* Pattern(REFIID riid) {
        // Stays null if OnNode refuses and the body never runs, which QueryInterface turns into
        // E_NOINTERFACE.
        void* found = nullptr;
        // The interface id is matched to a pattern id and PatternOf then decides, so
        // QueryInterface and GetPatternProvider follow the same rules for each kind.
        OnNode([&](const AccessibleTree& tree) {
            for (PATTERNID id :
                 {UIA_InvokePatternId, UIA_ValuePatternId, UIA_GridPatternId, UIA_GridItemPatternId,
                  UIA_TablePatternId, UIA_TableItemPatternId, UIA_SelectionPatternId,
                  UIA_SelectionItemPatternId, UIA_ScrollItemPatternId})
                if (IidOf(id) == riid) found = PatternOf(tree, id);
            return S_OK;
        });
        return found;
    }
    // Every id not in the switch falls to IScrollItemProvider, so pass only the ids listed in
    // Pattern; a new pattern needs a case here as well as an entry there.
    static const IID& IidOf(PATTERNID id) {
        switch (id) {
            case UIA_InvokePatternId:
                return __uuidof(IInvokeProvider);
            case UIA_ValuePatternId:
                return __uuidof(IValueProvider);
            case UIA_GridPatternId:
                return __uuidof(IGridProvider);
            case UIA_GridItemPatternId:
                return __uuidof(IGridItemProvider);
            case UIA_TablePatternId:
                return __uuidof(ITableProvider);
            case UIA_TableItemPatternId:
                return __uuidof(ITableItemProvider);
            case UIA_SelectionPatternId:
                return __uuidof(ISelectionProvider);
            case UIA_SelectionItemPatternId:
                return __uuidof(ISelectionItemProvider);
        }
        return __uuidof(IScrollItemProvider);
    }
    // This node's interface of pattern `id`, or null when its kind has none.
    void* PatternOf(const AccessibleTree& tree, PATTERNID id) {
        // Each pointer is cast to its interface before it becomes void. The void pointer remembers
        // no type, so returning `this` itself would give callers the wrong vtable. No reference is
        // added here; the callers do that.
        switch (KindOf(tree, self_)) {
            case Kind::kTable:
                if (id == UIA_GridPatternId) return static_cast<IGridProvider*>(this);
                if (id == UIA_TablePatternId) return static_cast<ITableProvider*>(this);
                if (id == UIA_SelectionPatternId) return static_cast<ISelectionProvider*>(this);
                break;
            case Kind::kCell:
                if (id == UIA_GridItemPatternId) return static_cast<IGridItemProvider*>(this);
                if (id == UIA_TableItemPatternId) return static_cast<ITableItemProvider*>(this);
                if (id == UIA_ValuePatternId) return static_cast<IValueProvider*>(this);
                // A cell can be selected and scrolled to just as its row can.
                [[fallthrough]];
            case Kind::kRow:
                if (id == UIA_SelectionItemPatternId)
                    return static_cast<ISelectionItemProvider*>(this);
                if (id == UIA_ScrollItemPatternId) return static_cast<IScrollItemProvider*>(this);
                break;
            case Kind::kButton:
                if (id == UIA_InvokePatternId) return static_cast<IInvokeProvider*>(this);
                break;
            case Kind::kOther:
                break;
        }
        return nullptr;
    }

    // Fills `out`, which comes in empty, for the ids it knows. Pattern properties are given only
    // where PatternOf would give the pattern, so the two must be changed together.
    void Property(const AccessibleTree& tree, PROPERTYID id, VARIANT* out) {
        const long state = tree.State(self_);
        const Kind kind = KindOf(tree, self_);
        switch (id) {
            case UIA_ControlTypePropertyId:
                return SetInt(out, ControlTypeOf(tree, self_));
            case UIA_NamePropertyId:
                return SetText(out, tree.Name(self_));
            case UIA_AutomationIdPropertyId:
                return SetText(out, tree.AutomationId(self_));
            case UIA_IsEnabledPropertyId:
                return SetBool(out, !(state & STATE_SYSTEM_UNAVAILABLE));
            case UIA_HasKeyboardFocusPropertyId:
                return SetBool(out, (state & STATE_SYSTEM_FOCUSED) != 0);
            case UIA_IsKeyboardFocusablePropertyId:
                return SetBool(out, (state & STATE_SYSTEM_FOCUSABLE) != 0);
            case UIA_NativeWindowHandlePropertyId:
                // The property is a 32-bit integer. Window handles have only 32 significant bits
                // even in 64-bit processes, so the narrowing loses nothing.
                if (self_.empty()) SetInt(out, int(LONG_PTR(connection_->hwnd)));
                return;
            case UIA_IsOffscreenPropertyId:
                return SetBool(out, (state & STATE_SYSTEM_OFFSCREEN) != 0);
            case UIA_ValueValuePropertyId:
                if (kind == Kind::kCell) SetText(out, tree.Value(self_).value_or(L""));
                return;
            case UIA_ValueIsReadOnlyPropertyId:
                if (kind == Kind::kCell) SetBool(out, (state & STATE_SYSTEM_READONLY) != 0);
                return;
            case UIA_GridRowCountPropertyId:
                if (kind == Kind::kTable) SetInt(out, tree.GridRowCount());
                return;
            case UIA_GridColumnCountPropertyId:
                if (kind == Kind::kTable) SetInt(out, tree.ColumnCount());
                return;
            case UIA_GridItemRowPropertyId:
            case UIA_GridItemColumnPropertyId:
                if (kind == Kind::kCell) {
                    // Safe to dereference: KindOf found this place on the same tree a moment ago.
                    // For a place of (4, 1) the row property is 4 and the column property 1.
                    const auto place = *tree.GridPlace(self_);
                    SetInt(out, id == UIA_GridItemRowPropertyId ? place.first : place.second);
                }
                return;
            case UIA_SelectionItemIsSelectedPropertyId:
                if (kind == Kind::kRow || kind == Kind::kCell)
                    SetBool(out, (state & STATE_SYSTEM_SELECTED) != 0);
                return;
        }
    }

    bool Enabled(const AccessibleTree& tree) const {
        return !(tree.State(self_) & STATE_SYSTEM_UNAVAILABLE);
    }

    // `body` on the tree when this node is still in it.
    template <typename Body>
    HRESULT OnNode(Body&& body) {
        // The bodies capture locals and `out` by reference, so they must have finished when OnTree
        // returns. Work meant for afterwards goes through Later, which copies what it needs.
        return OnTree(*connection_, kGone, [&](const AccessibleTree& tree) -> HRESULT {
            // The path was valid when the element was made, but the tree may have shrunk since.
            // Bodies can therefore take it that self_ exists.
            if (!Exists(tree, self_)) return kGone;
            return body(tree);
        });
    }
    // The same with `out` checked and cleared first.
    template <typename Out, typename Body>
    HRESULT Call(Out* out, Body&& body) {
        // As `out` starts out cleared, a body that finds nothing can simply return S_OK, and the
        // client reads null, zero or an empty VARIANT.
        return OnTreeOut(*connection_, kGone, out, [&](const AccessibleTree& tree) -> HRESULT {
            if (!Exists(tree, self_)) return kGone;
            return body(tree);
        });
    }
    // For bodies that yield a bool and cannot fail themselves; the only errors are those of Call.
    template <typename Body>
    HRESULT Flag(BOOL* out, Body&& body) {
        return Call(out, [&](const AccessibleTree& tree) {
            *out = body(tree) ? TRUE : FALSE;
            return S_OK;
        });
    }
    // The same for bodies that yield an int.
    template <typename Body>
    HRESULT Number(int* out, Body&& body) {
        return Call(out, [&](const AccessibleTree& tree) {
            *out = body(tree);
            return S_OK;
        });
    }
    HRESULT Container(IRawElementProviderSimple** out) {
        // The container is always the control's own node, the empty path, however deep this node
        // lies.
        return Call(out, [&](const AccessibleTree&) {
            *out = NewUiaElement(connection_, {});
            return S_OK;
        });
    }
    // A new array of the providers of `nodes`, which the caller owns.
    HRESULT NewElementArray(const std::vector<Path>& nodes, SAFEARRAY** out) {
        *out = SafeArrayCreateVector(VT_UNKNOWN, 0, ULONG(nodes.size()));
        // An empty `nodes` still makes an array, of length zero, so null here means that memory
        // ran out.
        if (!*out) return E_OUTOFMEMORY;
        for (LONG at = 0; at < LONG(nodes.size()); ++at) {
            // The array adds a reference of its own, so the one from NewUiaElement has to end with
            // this turn of the loop; ComReference holds it until then.
            const ComReference<IRawElementProviderSimple> element(
                NewUiaElement(connection_, nodes[size_t(at)]));
            // For VT_UNKNOWN the interface pointer itself is passed, not its address as with the
            // numbers in GetRuntimeId.
            SafeArrayPutElement(*out, &at, element.Get());  // takes its own reference
        }
        return S_OK;
    }
    // Carries `action` out on this node in the control's own turn, if the
    // node is still there by then.
    template <typename Action>
    HRESULT Later(Action action) {
        // Captures a copy of the path and not `this`, because the client may release the element
        // before the action runs. The namespace is spelled out because this method's own name
        // hides the function.
        accessibility::Later(*connection_, [node = self_, action](AccessibleTree& now) {
            if (Exists(now, node)) action(now, node);
        });
        // Success here means queued; nothing reports whether the node was still there when its
        // turn came.
        return S_OK;
    }

    // A position, not an identity: if a row is inserted above, the same path names whatever node
    // then stands there. It never changes, so an element cannot move to another node.
    const Path self_;
};

}  // namespace

// Fragment and get_FragmentRoot cast the result back to UiaElement, so this must go on making that
// class and no other.
IRawElementProviderSimple* NewUiaElement(std::shared_ptr<Connection> connection, Path node) {
    return static_cast<IRawElementProviderSimple*>(
        new UiaElement(std::move(connection), std::move(node)));
}

std::vector<int> UiaRuntimeId(const Path& node) {
    std::vector<int> id{uia::kAppendRuntimeId};
    // The path {2, 0} gives {3, 3, 1}: the leading constant, then 2 + 1 and 0 + 1. Equal paths
    // give equal ids, which is how separate objects for one node are known to be the same element.
    for (int index : node) id.push_back(index + 1);
    return id;
}

}  // namespace ui::accessibility
