// The form's definition: its window, skin, panels and controls with their
// settings, and the order in which they are loaded.
#include "dialog/FrmVelmora.h"

#include "dialog/GridColumns.h"

namespace dialog {
namespace {

constexpr int kClientWidth = 688;
constexpr int kClientHeight = 391;

}  // namespace

TFormVelmora::TFormVelmora(CurIdText& curID) : cur_id_(curID) {
    DefineSkin();
    DefineWindow();
    DefineControls();
    LoadComponents();
    DoCreate();
}

TFormVelmora::~TFormVelmora() {
    // The controls go before the data they show; the datasets drop whatever
    // is unposted or unwritten as they close.
    Destroy();
}

void TFormVelmora::DefineWindow() {
    CreateForm({.client_width = kClientWidth,
                .client_height = kClientHeight,
                .caption = "側賣頭管理",
                .position = ui::poDesktopCenter});
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](ui::TCloseAction& action) { FormClose(action); };
}

// The skin data takes the built-in skin first, so that the window is made
// with the skin's frame and the controls with their skinned look.
void TFormVelmora::DefineSkin() {
    bsSkinData1.CompressedStoredSkin = &bsCompressedStoredSkin1;
    bsBusinessSkinForm1.SkinData = &bsSkinData1;
    bsBusinessSkinForm1.BorderIcons =
        skin::biSystemMenu | skin::biMinimize | skin::biMaximize | skin::biRollUp;
    bsCompressedStoredSkin1.LoadFromResource();
    bsSkinData1.Loaded();
    bsBusinessSkinForm1.Attach(*this);
}

void TFormVelmora::DefineControls() {
    using ui::alBottom, ui::alClient, ui::alLeft, ui::alRight, ui::alTop;
    ui::SkinPainter* skin = &bsSkinData1;

    // Top and bottom bars first, so they take the full width; the side bars
    // fill the height between them and the centre takes the rest.
    bsSkinPanel1.Create(*this, {.align = alTop, .height = 41});
    bsSkinPanel1.SetSkinData(skin);
    bsSkinPanel4.Create(*this, {.align = alBottom, .height = 41});
    bsSkinPanel4.SetSkinData(skin);
    bsSkinPanel2.Create(*this, {.align = alLeft, .width = 17});
    bsSkinPanel2.SetSkinData(skin);
    bsSkinPanel3.Create(*this, {.align = alRight, .width = 16});
    bsSkinPanel3.SetSkinData(skin);
    bsSkinPanel5.Create(*this, {.align = alClient});
    bsSkinPanel6.Create(bsSkinPanel5, {.align = alLeft, .width = 216});
    bsSkinPanel7.Create(bsSkinPanel5, {.align = alClient});
    bsSkinPanel8.Create(bsSkinPanel7, {.align = alLeft, .width = 11});
    bsSkinPanel8.SetSkinData(skin);

    DBGrid1.Create(bsSkinPanel6,
                   {.control = {.align = alClient, .enabled = false, .accessible_name = "表頭清單"},
                    .data_source = &Data.DS_Master,
                    .columns = HeadGridColumns()});
    DBGrid1.OnKeyPress = [this](ui::TDBGrid& sender, wchar_t& key) {
        DBGrid1KeyPress(sender, key);
    };
    DBGrid2.Create(
        bsSkinPanel7,
        {.control = {.align = alClient, .tab_stop = true, .accessible_name = "本表頭的明細"},
         .data_source = &Data.DS_Sub,
         .columns = LineGridColumns()});
    DBGrid2.OnKeyPress = [this](ui::TDBGrid& sender, wchar_t& key) {
        DBGrid2KeyPress(sender, key);
    };

    DBNavigator1.Create(bsSkinPanel4, {.control = {.left = 280,
                                                   .top = 8,
                                                   .width = 380,
                                                   .height = 25,
                                                   .accessible_name = "明細導覽列"},
                                       .data_source = &Data.DS_Sub});

    bsSkinButton1.Create(bsSkinPanel1,
                         {.left = 592, .top = 8, .width = 75, .height = 25, .tab_stop = true});
    bsSkinButton1.SetCaption("離開");
    bsSkinButton1.SetSkinData(skin);
    bsSkinButton1.OnClick = [this] { bsSkinButton1Click(); };
}

// Loading, as the form's components load: the connection opens and the head
// dataset with it, before the first paint.
void TFormVelmora::LoadComponents() {
    wait_box_.ShowOver(Hwnd());
    // What the clerk pressed while told to wait was meant for the wait, not
    // for the message that tells its outcome next.
    wait_watch_.OnWaitEnded = [this] { press_dropper_.DropSoon(); };
    Data.SQLConnection1.SetCallWatch(&wait_watch_);
    Data.Open();
}

}  // namespace dialog
