// What a screen reader sees of a window, read the way one reads it: through
// AccessibleObjectFromWindow and the IAccessible calls, in this process.
// An AccessibleRef owns one reference to an object (an empty one reads as
// nothing); each node is read as a line of text for comparing with the
// grid's rows.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::test {

class AccessibleRef {
public:
    AccessibleRef() = default;
    explicit AccessibleRef(IAccessible* owned) : p_(owned) {}
    ~AccessibleRef() { Reset(); }
    AccessibleRef(AccessibleRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    AccessibleRef& operator=(AccessibleRef&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.p_, nullptr));
        return *this;
    }
    AccessibleRef(const AccessibleRef&) = delete;
    AccessibleRef& operator=(const AccessibleRef&) = delete;

    // The object a window hands out for `object_id`; empty when it fails.
    static AccessibleRef FromWindow(HWND window, LONG object_id = OBJID_CLIENT);

    IAccessible* Get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Gives the reference up; returns the count the object has left (0: it
    // is gone, nobody else holds it).
    ULONG Release() { return p_ ? std::exchange(p_, nullptr)->Release() : ULONG(-1); }
    void Reset(IAccessible* owned = nullptr) {
        if (p_) p_->Release();
        p_ = owned;
    }

    long ChildCount() const;
    // The child object `child` (get_accChild); empty for a simple element.
    AccessibleRef Child(long child) const;
    long Role(long child = CHILDID_SELF) const;
    long State(long child = CHILDID_SELF) const;
    std::wstring Name(long child = CHILDID_SELF) const;
    std::optional<std::wstring> Value(long child = CHILDID_SELF) const;
    std::wstring DefaultAction(long child = CHILDID_SELF) const;
    HRESULT DoDefaultAction(long child = CHILDID_SELF) const;
    HRESULT NameResult(long child = CHILDID_SELF) const;  // what get_accName returns

private:
    IAccessible* p_ = nullptr;
};

VARIANT ChildVariant(long child);
// "role name=value [states]" of a node, for comparing and printing:
//   "cell 內容=a [selected focused focusable]"
std::wstring Describe(const AccessibleRef& object, long child = CHILDID_SELF);
// `object` and then each of its children described as above, each child
// with its default action: "button Close [] Press".
std::vector<std::wstring> DescribeWithChildren(const AccessibleRef& object);
// The node an event names, read at once (in the hook), described as above.
std::wstring DescribeEventNode(HWND window, LONG object_id, LONG child);

}  // namespace velmora::test
