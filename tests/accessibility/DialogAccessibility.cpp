/*
 * Finds a grid's selected row by asking each row's state, turning child ids from 1 into rows from
 * 0.
 */
#include "tests/accessibility/DialogAccessibility.h"

namespace velmora::test {

int SelectedRow(HWND grid) {
    AccessibleRef table = AccessibleRef::FromWindow(grid);
    if (!table) return -1;
    for (long r = 1; r <= table.ChildCount(); ++r)
        if (table.State(r) & STATE_SYSTEM_SELECTED) return int(r - 1);
    return -1;
}

}  // namespace velmora::test
