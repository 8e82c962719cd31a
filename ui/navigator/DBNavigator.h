// TDBNavigator: the ten buttons that move through and edit the dataset of a
// data source, drawn with their standard pictures. It never takes the focus,
// so the grid keeps it while the buttons are clicked.
//
//   DBNavigator1.Create(bsSkinPanel4, {.control = {.left = 280, .top = 8,
//                                                  .width = 380, .height = 25},
//                                      .data_source = &DS_Sub});
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "db/DataSource.h"
#include "ui/framework/Control.h"
#include "ui/navigator/rules/NavigatorButtons.h"

namespace ui {

struct DBNavigatorArgs {
    ControlArgs control;
    db::TDataSource* data_source = nullptr;  // not owned
    // Asked before Delete; default: the standard question.
    std::function<bool()> confirm_delete{};
};

class TDBNavigator : public TWinControl {
public:
    TDBNavigator();
    ~TDBNavigator() override;

    void Create(TWinControl& parent, DBNavigatorArgs args);

    bool ButtonEnabled(TNavigateBtn button) const;
    RECT ButtonRect(TNavigateBtn button) const;  // client coordinates
    // What a click on an enabled button does.
    void BtnClick(TNavigateBtn button);

    // After a button's action.
    std::function<void(TDBNavigator& sender, TNavigateBtn button)> OnClick;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

private:
    class Link;
    class Accessible;  // ui/navigator/DBNavigatorAccessible.h
    using ButtonFlags = std::array<bool, kNavigatorButtonCount>;
    ButtonFlags EnabledButtons() const;
    void InvalidateChangedButtons();
    void Paint(HDC dc, const RECT& client, const RECT& dirty);
    int HitTest(int x, int y) const;  // button index or -1

    std::unique_ptr<Link> link_;
    std::unique_ptr<Accessible> accessible_;
    // How each button was last painted, or is to be at the next paint: a
    // button is invalidated once for each change, however many changes
    // come before the paint.
    ButtonFlags shown_enabled_{};
    std::function<bool()> confirm_delete_;
    int pressed_ = -1;     // the button the mouse went down on
    bool inside_ = false;  // the mouse is still over it
};

}  // namespace ui
