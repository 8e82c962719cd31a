#include "ui/navigator/rules/NavigatorButtons.h"

namespace ui {

std::array<bool, kNavigatorButtonCount> NavigatorEnabled(const NavigatorDataState& s) {
    if (!s.active) return {};
    const bool modify = s.can_modify;
    return {
        !s.bof,                // First
        !s.bof,                // Prior
        !s.eof,                // Next
        !s.eof,                // Last
        modify,                // Insert
        modify && !s.empty,    // Delete
        modify && !s.editing,  // Edit
        modify && s.editing,   // Post
        modify && s.editing,   // Cancel
        modify,                // Refresh
    };
}

}  // namespace ui
