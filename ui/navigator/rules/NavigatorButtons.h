// The navigator's ten buttons, their order and when each may be pressed.
// Portable: the window that draws them lives in ui/navigator/DBNavigator.
#pragma once

#include <array>
#include <cstddef>

namespace ui {

enum class TNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};

inline constexpr size_t kNavigatorButtonCount = 10;

// What the enabling depends on, read from the bound dataset.
struct NavigatorDataState {
    bool active = false;      // open
    bool bof = false;         // at its beginning
    bool eof = false;         // at its end
    bool can_modify = false;  // open and not read-only
    bool editing = false;     // a line is being edited or inserted
    bool empty = true;        // holds no line
};

// One flag per button, in TNavigateBtn order.
std::array<bool, kNavigatorButtonCount> NavigatorEnabled(const NavigatorDataState& s);

}  // namespace ui
