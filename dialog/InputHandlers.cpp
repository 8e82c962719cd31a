// Enter-as-Tab in the grids and the exit button.
#include <windows.h>

#include "dialog/FrmVelmora.h"

namespace dialog {
namespace {

// One Tab key-down into the system's keyboard input; the character itself is
// left alone, so the grid handles the Enter first and the Tab arrives later
// as a message of its own.
void EnterAsTab(wchar_t key) {
    if (key == L'\r') keybd_event(VK_TAB, 0, 0, 0);
}

}  // namespace

void TFormVelmora::DBGrid1KeyPress(ui::TDBGrid&, wchar_t& key) {
    EnterAsTab(key);
}
void TFormVelmora::DBGrid2KeyPress(ui::TDBGrid&, wchar_t& key) {
    EnterAsTab(key);
}

void TFormVelmora::bsSkinButton1Click() {
    Close();
}

}  // namespace dialog
