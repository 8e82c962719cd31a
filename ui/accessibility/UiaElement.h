// The UI Automation provider of one node of a control's tree: a fragment
// of the control's element tree (the control's own node is the fragment
// root, hosted by the control's window), with the control type, name,
// automation id, bounds and states its node has in Active Accessibility,
// and the patterns of its kind:
//
//   a table (a tree with columns)  Grid, Table, Selection
//   its rows                       SelectionItem, ScrollItem
//   their cells                    GridItem, TableItem, Value, SelectionItem, ScrollItem
//   a push button                  Invoke
//
// Like the IAccessible objects it holds the connection, not the control:
// once the window is gone every call fails with UIA_E_ELEMENTNOTAVAILABLE.
// Every call is carried out on the window's thread; what changes the
// control (Invoke, SetValue, Select, ScrollIntoView, SetFocus) is carried
// out later, in the control's own turn.
#pragma once

#include <uiautomationcore.h>

#include <memory>
#include <vector>

#include "ui/accessibility/Connection.h"

namespace ui::accessibility {

// A new provider for `node` with one reference, which the caller owns.
IRawElementProviderSimple* NewUiaElement(std::shared_ptr<Connection> connection, Path node);

// The runtime id of a node below the control's own element (whose id is
// its window's): UiaAppendRuntimeId, then 1 + each index of its path.
std::vector<int> UiaRuntimeId(const Path& node);

}  // namespace ui::accessibility
