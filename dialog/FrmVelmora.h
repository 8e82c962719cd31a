// TFormVelmora: the maintenance dialog on one head and its lines.
//
// Its components are the named fields below, in the order of the form's
// definition: the connection and the datasets first, then the skin, then the
// panels and controls. Constructing the form builds and loads them all (the
// built-in skin is read, so the window is made with its frame; the
// connection opens, the heads and the first head's lines are read) and ends
// with the start-up step FormCreate. A failure before FormCreate leaves the
// constructor; one inside it is shown and the dialog opens anyway.
#pragma once

#include "data/HeadData.h"
#include "dialog/CurIdText.h"
#include "skin/win32/BusinessSkinForm.h"
#include "skin/win32/SkinData.h"
#include "skin/win32/StoredSkin.h"
#include "ui/boxes/WaitBox.h"
#include "ui/boxes/rules/WaitWatch.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPanel.h"
#include "ui/framework/Form.h"
#include "ui/framework/QueuedInput.h"
#include "ui/grid/DBGrid.h"
#include "ui/navigator/DBNavigator.h"

namespace dialog {

using ui::mrCancel;
using ui::mrNone;
using ui::mrOk;

class TFormVelmora : public ui::TForm {
public:
    // `curID` is the module's current head code, which the close step sets;
    // not owned, it outlives the form.
    explicit TFormVelmora(CurIdText& curID);
    ~TFormVelmora() override;

private:
    // The wait box for a database call that takes long, on a thread of its
    // own, and what drops the presses made while it showed; declared first,
    // so they outlast every call the data makes, also the disconnect when
    // the data goes.
    ui::TQueuedPressDropper press_dropper_;
    ui::TWaitBox wait_box_;
    ui::TWaitWatch wait_watch_{wait_box_};

public:
    data::HeadData Data;  // SQLConnection1 and the head and line chains

    TbsCompressedStoredSkin bsCompressedStoredSkin1;
    TbsSkinData bsSkinData1;
    TbsBusinessSkinForm bsBusinessSkinForm1;

    ui::TbsSkinPanel bsSkinPanel1;  // top bar: the exit button
    ui::TbsSkinPanel bsSkinPanel4;  // bottom bar: the navigator
    ui::TbsSkinPanel bsSkinPanel2;  // left bar
    ui::TbsSkinPanel bsSkinPanel3;  // right bar
    ui::TbsSkinPanel bsSkinPanel5;  // centre
    ui::TbsSkinPanel bsSkinPanel6;  // head side
    ui::TbsSkinPanel bsSkinPanel7;  // line side
    ui::TbsSkinPanel bsSkinPanel8;  // strip left of the line grid
    ui::TDBGrid DBGrid1;            // the heads, disabled
    ui::TDBGrid DBGrid2;            // the current head's lines
    ui::TDBNavigator DBNavigator1;
    ui::TbsSkinButton bsSkinButton1;  // "離開"

    // The dialog steps.
    void FormCreate();
    void FormShow();
    void FormClose(ui::TCloseAction& action);

    // Input handlers.
    void DBGrid1KeyPress(ui::TDBGrid& sender, wchar_t& key);
    void DBGrid2KeyPress(ui::TDBGrid& sender, wchar_t& key);
    void bsSkinButton1Click();

private:
    void DefineWindow();
    void DefineSkin();
    void DefineControls();
    void LoadComponents();

    CurIdText& cur_id_;
};

}  // namespace dialog
