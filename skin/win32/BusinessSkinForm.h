// TbsBusinessSkinForm: the skin's frame for a form. It removes the standard
// caption and draws the skin's frame, caption text and caption buttons in
// the non-client area, so the client area keeps the form's designed size.
// It moves and sizes the form by its frame, runs the system menu (our own
// skinned popup) and rolls the form up to its caption and back.
//
// A form of ours (ui::TForm) gets it with Attach(form): it then sees every
// message of the form first, as the form's message hook; attached before the
// form's window is made, it gives the frame the window is made with. Any
// other window calls Attach(hwnd) and HandleMessage first in its window
// procedure.
// Without a loaded skin it handles nothing and the window keeps its
// standard frame. The frame, its caption buttons and its font are scaled to
// the window's DPI, and follow it when WM_DPICHANGED comes.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "skin/format/Skin.h"
#include "skin/win32/SkinPopupMenu.h"
#include "ui/framework/Form.h"

namespace skin {

class SkinCanvas;
class TbsSkinData;

// The form's border icons, combined with |. The close button is always shown.
enum TBorderIcon : unsigned {
    biSystemMenu = 1,
    biMinimize = 2,
    biMaximize = 4,
    biRollUp = 8,
};

// Left to right, as they stand in the caption.
enum class TCaptionButton { SystemMenu, RollUp, Minimize, Maximize, Close };

// The system menu's commands: the system's own, and ours for the roll-up.
inline constexpr UINT kRollUpCommand = 0xE100;

class TbsBusinessSkinForm : public ui::FormMessageHook {
public:
    TbsBusinessSkinForm();
    ~TbsBusinessSkinForm() override;  // leaves the form it hooked
    TbsBusinessSkinForm(const TbsBusinessSkinForm&) = delete;
    TbsBusinessSkinForm& operator=(const TbsBusinessSkinForm&) = delete;

    // The skin the frame is drawn with; not owned (a component of the form).
    TbsSkinData* SkinData = nullptr;
    unsigned BorderIcons = 0;

    // Takes over the frame of the form's window: the standard caption goes,
    // the skin's frame comes, and the window grows or shrinks so that its
    // client area keeps the size it had. Does nothing without a loaded skin.
    void Attach(HWND form);
    // The same for a form of ours, and becomes its message hook; a form
    // whose window is not made yet is made with the skin's frame at once.
    // The skin form is a component of `form` and goes before it.
    void Attach(ui::TForm& form);

    // The form's window procedure calls this first; true when the message
    // was handled and `result` is its result.
    bool HandleMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);
    bool OnFormMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) override;
    bool Frame(const ui::Scale& scale, DWORD& style, RECT& margins) const override;

    bool Active() const;
    bool RolledUp() const { return rolled_up_; }
    void RollUp();
    void RollDown();

    bool ButtonShown(TCaptionButton button) const;
    // A shown caption button's rectangle in window coordinates (relative to
    // the window's top left corner); empty when it is not shown.
    RECT CaptionButtonRect(TCaptionButton button) const;

    // The system menu's entries with their enabled states at this moment.
    std::vector<SkinMenuItem> SystemMenuItems() const;
    // Runs the system menu at `screen` and carries out the chosen entry.
    void ShowSystemMenu(POINT screen);
    // The system menu (its window exists while it runs).
    const TbsSkinPopupMenu& SystemMenu() const { return system_menu_; }

private:
    class Accessible;       // skin/win32/CaptionButtonsAccessible.h
    Margins Frame() const;  // the frame's margins at the window's DPI
    int Metric(std::string_view name, int fallback) const;  // scaled
    RECT WindowBox() const;                                 // the window's size at (0, 0)
    int HitTest(POINT window_point) const;
    int ButtonAt(POINT window_point) const;  // index of TCaptionButton, -1 for none
    POINT ToWindow(POINT client) const;
    void Click(TCaptionButton button);
    void Carry(UINT command);
    void Paint(HDC window_dc) const;
    void PaintCaptionButton(SkinCanvas& canvas, int index, const RECT& rect) const;
    void PaintCaptionText(HDC dc, const Piece& form, RECT text) const;
    void Redraw() const;

    // One handler per message: true when the message was handled, false when
    // the form's own procedure goes on with it.
    bool OnNcCalcSize(WPARAM wparam, LPARAM lparam) const;
    bool OnNcPaint();
    bool OnShowWindow(WPARAM shown);
    bool OnNcActivate(WPARAM active, LRESULT& result);
    bool OnSetText(WPARAM wparam, LPARAM lparam, LRESULT& result);
    bool OnSize(WPARAM kind);
    bool OnGetMinMaxInfo(MINMAXINFO& info) const;
    bool OnNcHitTest(LPARAM screen, LRESULT& result) const;
    bool OnNcLeftButtonDown(WPARAM hit, bool double_click);
    bool OnMouseMove(LPARAM client);
    bool OnLeftButtonUp(LPARAM client);
    bool OnCaptureChanged();
    bool OnNcMouseMove(WPARAM hit);
    bool OnNcMouseLeave();
    bool OnNcRightButtonUp(WPARAM hit, LPARAM screen);
    bool OnSysCommand(WPARAM command, LPARAM lparam);
    bool OnDpiChanged(WPARAM dpi);
    bool OnRolledUpFocus(UINT msg, WPARAM wparam, LRESULT& result) const;

    HWND hwnd_ = nullptr;
    ui::TForm* form_ = nullptr;  // the form whose message hook this is; not owned
    bool active_ = true;
    // Shown and its frame not painted yet: the show's own non-client paint
    // draws it, with whatever came before it (activation, the first size).
    bool frame_due_ = false;
    // What the frame was last painted for: the window's size and whether
    // it was maximised (the maximise button's glyph).
    struct Painted {
        SIZE size{};
        bool zoomed = false;
    };
    mutable Painted painted_;
    bool rolled_up_ = false;
    int normal_height_ = 0;           // the height to roll down to
    HWND rolled_up_focus_ = nullptr;  // the control that had the focus when rolled up
    int hot_ = -1;                    // the caption button under the mouse
    int pressed_ = -1;                // the caption button held down by the mouse
    ui::Scale scale_;                 // the window's DPI
    TbsSkinPopupMenu system_menu_;
    std::unique_ptr<Accessible> accessible_;
};

}  // namespace skin

using skin::TbsBusinessSkinForm;
