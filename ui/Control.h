// A control of ours in a parent-child tree, as the VCL's TWinControl: it has
// bounds and an alignment, lays out its aligned children whenever its size
// changes, and hands its font down to children that have none of their own.
//
// The tree does not own anything: controls are fields of their form. A
// control leaves its parent's list when it is destroyed, and orphans its
// children, so fields may be destroyed in any order.
#pragma once

#include <vector>

#include "ui/Align.h"
#include "ui/Gdi.h"
#include "ui/Window.h"

namespace ui {

// How a child control is placed, read like a form definition:
//   panel.Create(form, {.align = alTop, .height = 41});
struct ControlArgs {
    TAlign align = alNone;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool enabled = true;
    bool tab_stop = false;
};

class TWinControl : public Window {
public:
    TWinControl() = default;
    ~TWinControl() override;

    TWinControl* Parent() const { return parent_; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // The bounds in the parent's client coordinates.
    Bounds BoundsRect() const { return bounds_; }
    void SetBounds(const Bounds& bounds);

    bool Enabled() const { return IsWindowEnabled(Hwnd()) != FALSE; }
    void SetEnabled(bool enabled) { EnableWindow(Hwnd(), enabled); }
    bool Focused() const { return Hwnd() && GetFocus() == Hwnd(); }
    void SetFocus() { ::SetFocus(Hwnd()); }

    // The control's own font, else its parent's (nullptr at the top: the
    // system font). Not owned by the caller.
    HFONT Font() const;
    void SetFont(ui::Font font);

    // Lays out the aligned children inside AlignClientRect.
    void Realign();

protected:
    // Creates the child window of our class `class_name` under `parent`.
    // WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS, WS_TABSTOP and WS_DISABLED
    // follow from `args`; add the rest in `style`/`ex_style`.
    void CreateChild(TWinControl& parent, const ControlArgs& args, const wchar_t* class_name,
                     DWORD style = 0, DWORD ex_style = 0);

    // The top-level variant: a parentless control (the form) created by the
    // caller, with its bounds known here.
    void SetTopLevelBounds(const Bounds& bounds) { bounds_ = bounds; }

    // The part of the client area that aligned children share; the whole
    // client area unless a border takes some of it.
    virtual Bounds AlignClientRect() const;

    // Keeps the bounds and the layout up to date, and tells a disabled child
    // that the mouse moves over it; call it for messages the derived class
    // does not handle (it passes them to DefaultProc).
    LRESULT OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

    // The mouse moved over this control while it is disabled: a disabled
    // window gets no mouse input, its parent heard it. `at` in this
    // control's client coordinates.
    virtual void DisabledMouseMove(POINT) {}

private:
    void Detach();
    void MouseMoveOverDisabledChild(POINT at);

    TWinControl* parent_ = nullptr;
    std::vector<TWinControl*> children_;  // not owned, in creation order
    TAlign align_ = alNone;
    Bounds bounds_;
    ui::Font font_;
};

}  // namespace ui
