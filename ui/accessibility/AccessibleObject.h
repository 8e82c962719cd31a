// The IAccessible of one node of a control's tree. Reference counted as COM
// wants; it holds the connection, not the control, so it may outlive the
// window: every call then fails with CO_E_OBJNOTCONNECTED. Nothing throws
// out of it: a failure inside becomes E_FAIL.
#pragma once

#include <memory>

#include "ui/accessibility/Connection.h"

namespace ui::accessibility {

// A new object for `node` with one reference, which the caller owns.
IAccessible* NewAccessibleObject(std::shared_ptr<Connection> connection, Path node);

}  // namespace ui::accessibility
