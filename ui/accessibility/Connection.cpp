/*
 * Keeps the accessibility objects of one control in step with its window. Each object lists itself
 * in the shared Connection under live_lock, and calls from other threads are carried to the
 * window's thread by a sent message. Work that must not run inside a client's call is queued by
 * Later behind a posted message. ChildIdOf and ResolveChildId turn paths into child ids and back,
 * and Exists checks a path against the tree as it is now.
 */
#include "ui/accessibility/Connection.h"

#include <algorithm>

namespace ui::accessibility {
namespace {
constexpr long kGrandchildren = 256;
}

ConnectedObject::ConnectedObject(std::shared_ptr<Connection> connection)
    : connection_(std::move(connection)) {
    std::lock_guard<std::mutex> lock(connection_->live_lock);
    connection_->live.push_back(this);
}

// Until this takes the lock the object is still listed, with a count of 0, which TryAddReference
// refuses.
ConnectedObject::~ConnectedObject() {
    std::lock_guard<std::mutex> lock(connection_->live_lock);
    auto& live = connection_->live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

ULONG ConnectedObject::ReleaseReference() {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return ULONG(left);
}

// The exchange succeeds only if the count is still the one just read; otherwise the loop retries
// with the new value and stops at 0, so a dying object is never revived.
bool ConnectedObject::TryAddReference() {
    for (LONG refs = refs_; refs > 0;) {
        const LONG seen = InterlockedCompareExchange(&refs_, refs + 1, refs);
        if (seen == refs) return true;
        refs = seen;
    }
    return false;
}

// The window's thread handles sent messages whenever it waits for messages
// (its modal loop, a box's, an outgoing call): the caller blocks until then,
// as a call into a single-threaded apartment does.
HRESULT HandToWindowThread(Connection& connection, HRESULT (*call)(void*), void* context) {
    // It can live on this stack because SendMessageW returns only after the call is done; if
    // nobody handles the message, result keeps its initial CO_E_OBJNOTCONNECTED.
    WindowCall handed{call, context};
    SendMessageW(connection.hwnd, WindowCallMessage(), reinterpret_cast<WPARAM>(&connection),
                 reinterpret_cast<LPARAM>(&handed));
    return handed.result;
}

UINT WindowCallMessage() {
    return RegisterWindowMessageW(L"VelmoraAccessibleCall");
}

long ChildIdOf(const Path& node) {
    if (node.empty()) return CHILDID_SELF;
    if (node.size() == 1) return node[0] + 1;
    // For example, {2, 3} gives -(1 + 512 + 3) = -516.
    return -(1 + kGrandchildren * node[0] + node[1]);
}

std::optional<Path> ResolveChildId(const AccessibleTree& tree, const Path& self, long id) {
    Path node = self;
    if (id > 0) {
        node.push_back(id - 1);
    } else if (id < 0 && self.empty()) {
        // Undoes ChildIdOf: -516 gives index 515, and 515 / 256 = 2, 515 % 256 = 3, so {2, 3}.
        const long index = -id - 1;
        node = {int(index / kGrandchildren), int(index % kGrandchildren)};
    } else if (id != CHILDID_SELF) {
        return std::nullopt;
    }
    if (!Exists(tree, node)) return std::nullopt;
    return node;
}

void Later(Connection& connection, std::function<void(AccessibleTree&)> action) {
    // Only the first action of a batch posts. The post comes before the push, so a failed one
    // leaves the queue empty and the next call tries again.
    if (connection.later.empty() &&
        !PostMessageW(connection.hwnd, LaterMessage(), reinterpret_cast<WPARAM>(&connection), 0))
        return;
    connection.later.push_back(std::move(action));
}

bool Exists(const AccessibleTree& tree, const Path& node) {
    // Goes from the top down, so ChildCount is only asked about a parent already found to exist.
    for (size_t depth = 0; depth < node.size(); ++depth) {
        const Path parent(node.begin(), node.begin() + depth);
        if (node[depth] < 0 || node[depth] >= tree.ChildCount(parent)) return false;
    }
    return true;
}

UINT LaterMessage() {
    return RegisterWindowMessageW(L"VelmoraAccessibleLater");
}

}  // namespace ui::accessibility
