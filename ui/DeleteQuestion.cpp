#include "ui/DeleteQuestion.h"

namespace ui {

// Until our own box with English buttons is in place, the system's box.
// The control that had the focus gets it back, so the grid goes on taking
// the keys after the box.
bool AskDeleteRecord(HWND owner) {
    HWND focus = GetFocus();
    bool ok = MessageBoxW(GetAncestor(owner, GA_ROOT), L"Delete record?", L"Confirm",
                          MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1) == IDOK;
    if (focus && IsWindow(focus)) SetFocus(focus);
    return ok;
}

}  // namespace ui
