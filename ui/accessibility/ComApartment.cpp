#include "ui/accessibility/ComApartment.h"

#include <objbase.h>

namespace ui::accessibility {

// S_FALSE (the thread was in an apartment of this kind) counts as well;
// RPC_E_CHANGED_MODE (a multithreaded one) does not, and that apartment
// serves as it is.
void ComApartment::Enter() {
    if (!entered_) entered_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void ComApartment::Leave() {
    if (entered_) CoUninitialize();
    entered_ = false;
}

}  // namespace ui::accessibility
