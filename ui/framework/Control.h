// A control of ours in a parent-child tree, as the VCL's TWinControl: it has
// bounds and an alignment, lays out its aligned children whenever its size
// changes, and hands its font down to children that have none of their own.
//
// A control is a window of its own, or windowless: then the nearest window
// above it in the tree (its host) paints it and holds the windows of its
// children, placed where the tree puts them. A windowless container costs
// no window to create, show and paint apart; its host paints it in its own
// WM_PAINT, parents before children, in one off-screen buffer.
//
// The tree does not own anything: controls are fields of their form. A
// control leaves its parent's list when it is destroyed, and orphans its
// children, so fields may be destroyed in any order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/core/Align.h"
#include "ui/core/Dpi.h"
#include "ui/framework/Gdi.h"
#include "ui/framework/Window.h"

namespace ui {

// How a child control is placed, read like a form definition, at the
// designed 96 DPI (the control scales it to its window's DPI):
//   panel.Create(form, {.align = alTop, .height = 41});
struct ControlArgs {
    TAlign align = alNone;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool enabled = true;
    bool tab_stop = false;
    // What assistive technology calls a control that shows no caption of
    // its own (UTF-8): kept as its window's text, never drawn.
    std::string_view accessible_name{};
};

// A font as the form's definition names it: face and height in the VCL's
// sense (negative: the character height) at the designed 96 DPI.
struct FontSpec {
    std::wstring face;
    int height = 0;
    int weight = FW_NORMAL;
};

class TWinControl : public Window {
public:
    TWinControl() = default;
    ~TWinControl() override;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // The bounds in the parent's client coordinates, in pixels.
    void SetBounds(const Bounds& bounds);
    const Bounds& BoundsRect() const { return bounds_; }

    // The DPI the control is drawn at; a child takes its parent's.
    const ui::Scale& Scaling() const { return scale_; }
    // Lays the control and its children out at another DPI: the designed
    // places and sizes, the fonts and whatever a control derives from them.
    void ChangeScale(const ui::Scale& scale);

    bool Enabled() const { return IsWindowEnabled(Hwnd()) != FALSE; }
    void SetEnabled(bool enabled) { EnableWindow(Hwnd(), enabled); }
    bool Focused() const { return Hwnd() && GetFocus() == Hwnd(); }
    void SetFocus() { ::SetFocus(Hwnd()); }

    // The control's own font, else its parent's (nullptr at the top: the
    // system font). Not owned by the caller.
    HFONT Font() const;
    // The control's own font, made at its DPI now and whenever that changes.
    void SetFont(FontSpec font);

    // Lays out the aligned children inside AlignClientRect.
    void Realign();

    // Repaints the control: its window, or its part of the host's.
    void Invalidate();

protected:
    // Creates the child window of our class `class_name` under `parent`.
    // WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS, WS_TABSTOP and WS_DISABLED
    // follow from `args`; add the rest in `style`/`ex_style`.
    void CreateChild(TWinControl& parent, const ControlArgs& args, const wchar_t* class_name,
                     DWORD style = 0, DWORD ex_style = 0);

    // A windowless control under `parent`, painted by its host through
    // PaintWindowless.
    void CreateWindowless(TWinControl& parent, const ControlArgs& args);

    // The top-level variant: a parentless control (the form) created by the
    // caller, with its bounds known here.
    void SetTopLevelBounds(const Bounds& bounds) { bounds_ = bounds; }

    // A windowless control draws itself at `rect` of `dc` (its place in the
    // host's client coordinates); what lies outside `rect` is not its own.
    virtual void PaintWindowless(HDC dc, const RECT& rect) {
        (void)dc;
        (void)rect;
    }

    // The part of the client area that aligned children share; the whole
    // client area unless a border takes some of it.
    virtual Bounds AlignClientRect() const;

    // After the DPI changed from `old`, before the children follow: for
    // what a control derives from the scale or its font.
    virtual void ScaleChanged(const ui::Scale& old) { (void)old; }

    // Keeps the bounds and the layout up to date, and tells a disabled child
    // that the mouse moves over it; call it for messages the derived class
    // does not handle (it passes them to DefaultProc).
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

    // The mouse moved over this control while it is disabled: a disabled
    // window gets no mouse input, its parent heard it. `at` in this
    // control's client coordinates.
    virtual void DisabledMouseMove(POINT) {}

private:
    void Attach(TWinControl& parent, const ControlArgs& args);
    void Detach();
    void RemakeFont();
    void MoveWindowTo(const Bounds& bounds);
    void Follow();
    bool Placed() const { return Hwnd() || windowless_; }
    TWinControl* Host();
    POINT OriginInHost() const;
    Bounds InHost(const Bounds& bounds) const;
    void HostedWindows(std::vector<TWinControl*>& windows);
    void TakeTreeOrder();
    bool HostsWindowless() const;
    void PaintWindowlessChildren(HDC dc, const RECT& dirty);
    void MouseMoveOverDisabledChild(POINT at);

    TWinControl* parent_ = nullptr;
    std::vector<TWinControl*> children_;  // not owned, in creation order
    TAlign align_ = alNone;
    Bounds bounds_;
    Bounds designed_;  // the bounds at 96 DPI, as the definition gave them
    ui::Scale scale_;
    FontSpec font_spec_;  // an empty face: no font of its own
    ui::Font font_;
    bool windowless_ = false;
    Bounds placed_;  // windowless: where it was last put in the host
};

}  // namespace ui
