// One reference to a COM object, given back (Release) when the owner goes.
#pragma once

#include <unknwn.h>

#include "base/UniqueHandle.h"

namespace ui::accessibility {

struct ReleaseCom {
    void operator()(IUnknown* object) const noexcept { object->Release(); }
};

// Takes over the reference the object came with.
template <typename Interface>
using ComReference = base::UniqueHandle<Interface*, ReleaseCom>;

}  // namespace ui::accessibility
