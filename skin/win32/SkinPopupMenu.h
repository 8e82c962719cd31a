// TbsSkinPopupMenu: a popup menu of ours, drawn with the skin's "popup"
// and "menuitem" pieces. Popup shows it and runs it modally, as a menu
// does: the keyboard focus stays where it was, the menu reads the keys
// (arrows, Enter, Escape, the letter after '&') and the mouse (a click on an
// item chooses it, a click elsewhere closes the menu).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/core/Dpi.h"

namespace skin {

class TbsSkinData;

struct SkinMenuItem {
    std::wstring caption;  // "&" marks the accelerator letter
    UINT command = 0;      // non-zero
    bool enabled = true;
};

class TbsSkinPopupMenu {
public:
    // The skin it is drawn with; not owned. Without one it draws in the
    // system's menu colours.
    TbsSkinData* SkinData = nullptr;
    std::vector<SkinMenuItem> Items;
    // The DPI of the window it belongs to; sizes and fonts follow it.
    ui::Scale Scaling;

    // Shows the menu with its top left corner at `screen` (moved inside the
    // monitor), owned by `owner`, until an item is chosen or the menu is
    // cancelled. Returns the chosen item's command, 0 when cancelled.
    UINT Popup(HWND owner, POINT screen);

    // The menu window while Popup runs, else nullptr (tests find the items
    // with ItemRect).
    HWND Handle() const;
    // Closes a running menu as Escape does (the owner lost the activation).
    void Cancel();
    // An item's rectangle in the menu window's client coordinates.
    RECT ItemRect(size_t index) const;

private:
    class Window;
    SIZE MenuSize() const;
    int Metric(const char* name, int fallback) const;  // scaled
    Window* running_ = nullptr;                        // the menu window while Popup runs
};

}  // namespace skin

using skin::TbsSkinPopupMenu;
