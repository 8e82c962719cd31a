/*
 * Reads accessibility objects as a client would and turns them into short text lines that tests
 * can compare. AccessibleRef wraps one IAccessible pointer, and its getters accept an empty
 * reference, answering with -1, an empty string, nullopt or E_POINTER. Describe joins role, name,
 * value and states into one line; DescribeWithChildren and DescribeEventNode build on it for a
 * whole object and for the node of an event.
 */
#include "tests/accessibility/AccessibleClient.h"

namespace velmora::test {
namespace {

// Takes ownership of the BSTR and frees it. Null gives an empty string, and the stored length
// keeps embedded zeros.
std::wstring Take(BSTR text) {
    std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

// Our own short names: the system's texts follow the display language.
std::wstring RoleText(long role) {
    switch (role) {
        case ROLE_SYSTEM_TABLE:
            return L"table";
        case ROLE_SYSTEM_ROW:
            return L"row";
        case ROLE_SYSTEM_CELL:
            return L"cell";
        case ROLE_SYSTEM_PUSHBUTTON:
            return L"button";
        case ROLE_SYSTEM_TOOLBAR:
            return L"toolbar";
        case ROLE_SYSTEM_TITLEBAR:
            return L"titlebar";
        case ROLE_SYSTEM_CLIENT:
            return L"client";
        case ROLE_SYSTEM_TEXT:
            return L"text";
    }
    // A role without a short name stays recognisable by number; the -1 of a failed Role gives
    // "role-1".
    return L"role" + std::to_wstring(role);
}

std::wstring StateTexts(long state) {
    static constexpr struct {
        DWORD bit;
        const wchar_t* name;
    } kStates[] = {
        {STATE_SYSTEM_UNAVAILABLE, L"unavailable"}, {STATE_SYSTEM_SELECTED, L"selected"},
        {STATE_SYSTEM_FOCUSED, L"focused"},         {STATE_SYSTEM_READONLY, L"readonly"},
        {STATE_SYSTEM_FOCUSABLE, L"focusable"},     {STATE_SYSTEM_OFFSCREEN, L"offscreen"}};
    std::wstring texts;
    // Names come out in table order, not bit order, and expected texts in tests rely on it:
    // "selected focused focusable". Bits outside the table are left out.
    for (const auto& s : kStates)
        if (DWORD(state) & s.bit) texts += (texts.empty() ? L"" : L" ") + std::wstring(s.name);
    return texts;
}

}  // namespace

VARIANT ChildVariant(long child) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    return v;
}

AccessibleRef AccessibleRef::FromWindow(HWND window, LONG object_id) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(object_id), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return {};
    return AccessibleRef(object);
}

long AccessibleRef::ChildCount() const {
    long count = -1;
    if (p_) p_->get_accChildCount(&count);
    return count;
}

AccessibleRef AccessibleRef::Child(long child) const {
    IDispatch* dispatch = nullptr;
    // S_FALSE is a success code that means the child has no object of its own, so only S_OK
    // counts. Such a child is read through its parent with the child id.
    if (!p_ || p_->get_accChild(ChildVariant(child), &dispatch) != S_OK || !dispatch) return {};
    IAccessible* object = nullptr;
    dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
    // The IAccessible from QueryInterface holds its own reference, so the IDispatch one is given
    // back.
    dispatch->Release();
    return AccessibleRef(object);
}

long AccessibleRef::Role(long child) const {
    VARIANT role;
    VariantInit(&role);
    if (p_) p_->get_accRole(ChildVariant(child), &role);
    // The variant stays VT_EMPTY without an object, and a role may also be a string; both read as
    // -1.
    return role.vt == VT_I4 ? role.lVal : -1;
}

long AccessibleRef::State(long child) const {
    VARIANT state;
    VariantInit(&state);
    if (p_) p_->get_accState(ChildVariant(child), &state);
    return state.vt == VT_I4 ? state.lVal : -1;
}

std::wstring AccessibleRef::Name(long child) const {
    BSTR name = nullptr;
    if (p_) p_->get_accName(ChildVariant(child), &name);
    return Take(name);
}

// Name gives an empty string both for a failure and for no name; this result tells them apart.
HRESULT AccessibleRef::NameResult(long child) const {
    if (!p_) return E_POINTER;
    BSTR name = nullptr;
    HRESULT hr = p_->get_accName(ChildVariant(child), &name);
    SysFreeString(name);
    return hr;
}

std::optional<std::wstring> AccessibleRef::Value(long child) const {
    BSTR value = nullptr;
    // "No value" differs from an empty one: S_OK with a null string gives "", and Describe then
    // still writes the "=".
    if (!p_ || p_->get_accValue(ChildVariant(child), &value) != S_OK) return std::nullopt;
    return Take(value);
}

std::wstring AccessibleRef::DefaultAction(long child) const {
    BSTR action = nullptr;
    if (p_) p_->get_accDefaultAction(ChildVariant(child), &action);
    return Take(action);
}

HRESULT AccessibleRef::DoDefaultAction(long child) const {
    return p_ ? p_->accDoDefaultAction(ChildVariant(child)) : E_POINTER;
}

// A cell named A with value x that is selected gives "cell A=x [selected]"; without states the
// brackets stay, as in "button Edit []".
std::wstring Describe(const AccessibleRef& object, long child) {
    if (!object) return L"<none>";
    std::wstring text = RoleText(object.Role(child));
    text += L" " + object.Name(child);
    if (auto value = object.Value(child)) text += L"=" + *value;
    return text + L" [" + StateTexts(object.State(child)) + L"]";
}

std::vector<std::wstring> DescribeWithChildren(const AccessibleRef& object) {
    if (!object) return {L"<no object>"};
    std::vector<std::wstring> lines{Describe(object)};
    // Child ids start at 1. A failed count is -1, so the loop does not run.
    for (long child = 1; child <= object.ChildCount(); ++child)
        lines.push_back(Describe(object, child) + L" " + object.DefaultAction(child));
    return lines;
}

std::wstring DescribeEventNode(HWND window, LONG object_id, LONG child) {
    IAccessible* object = nullptr;
    VARIANT node;
    VariantInit(&node);
    if (FAILED(AccessibleObjectFromEvent(window, DWORD(object_id), DWORD(child), &object, &node)))
        return L"<none>";
    AccessibleRef ref(object);
    // The system may answer with the child's own object or with its parent plus an id, so the id
    // in `node` is used, not the event's `child`.
    return Describe(ref, node.vt == VT_I4 ? node.lVal : CHILDID_SELF);
}

}  // namespace velmora::test
