#include "ui/DeleteQuestion.h"

namespace ui {

// Until our own box with English buttons is in place, the system's box.
bool AskDeleteRecord(HWND owner) {
    return MessageBoxW(owner, L"Delete record?", L"Confirm",
                       MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1) == IDOK;
}

}  // namespace ui
