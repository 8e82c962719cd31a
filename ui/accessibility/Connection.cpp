/*
 * Turns node paths into the numeric child ids that events and posted actions carry, and back
 * again, accepting only ids whose node exists in the tree at that moment.
 */
#include "ui/accessibility/Connection.h"

namespace ui::accessibility {
namespace {
constexpr long kGrandchildren = 256;
}

long ChildIdOf(const Path& node) {
    if (node.empty()) return CHILDID_SELF;
    if (node.size() == 1) return node[0] + 1;
    // {2, 3} becomes -(1 + 512 + 3) = -516; resolving gives index 515, hence 2 and 3 again. This
    // holds for second indexes below kGrandchildren.
    return -(1 + kGrandchildren * node[0] + node[1]);
}

std::optional<Path> ResolveChildId(const AccessibleTree& tree, const Path& self, long id) {
    Path node = self;
    if (id > 0) {
        node.push_back(id - 1);
    } else if (id < 0 && self.empty()) {
        const long index = -id - 1;
        node = {int(index / kGrandchildren), int(index % kGrandchildren)};
    } else if (id != CHILDID_SELF) {
        return std::nullopt;
    }
    // Every step of the path must exist now.
    for (size_t depth = 0; depth < node.size(); ++depth) {
        const Path parent(node.begin(), node.begin() + depth);
        if (node[depth] < 0 || node[depth] >= tree.ChildCount(parent)) return std::nullopt;
    }
    return node;
}

UINT DefaultActionMessage() {
    return RegisterWindowMessageW(L"VelmoraAccessibleDefaultAction");
}

}  // namespace ui::accessibility
