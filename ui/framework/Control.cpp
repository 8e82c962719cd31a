#include "ui/framework/Control.h"

#include <algorithm>

#include "os/CodePage.h"

namespace ui {
namespace {

void MoveTo(HWND hwnd, const Bounds& b) {
    MoveWindow(hwnd, b.left, b.top, b.width, b.height, TRUE);
}

}  // namespace

TWinControl::~TWinControl() {
    Detach();
}

void TWinControl::Detach() {
    if (parent_) std::erase(parent_->children_, this);
    for (TWinControl* child : children_) child->parent_ = nullptr;
    children_.clear();
    parent_ = nullptr;
}

void TWinControl::SetAlign(TAlign align) {
    align_ = align;
    if (parent_) parent_->Realign();
}

void TWinControl::SetBounds(const Bounds& bounds) {
    designed_ = scale_.ToDesigned(bounds);
    MoveWindowTo(bounds);
    if (align_ != alNone && parent_) parent_->Realign();
}

void TWinControl::MoveWindowTo(const Bounds& bounds) {
    bounds_ = bounds;
    if (Hwnd()) MoveTo(Hwnd(), bounds);
}

void TWinControl::ChangeScale(const ui::Scale& scale) {
    const ui::Scale old = scale_;
    scale_ = scale;
    RemakeFont();
    // An aligned control keeps only the size its alignment leaves it; the
    // parent's layout gives the rest.
    Bounds bounds = bounds_;
    const Bounds designed = scale_(designed_);
    if (align_ == alNone) bounds = designed;
    if (align_ == alTop || align_ == alBottom) bounds.height = designed.height;
    if (align_ == alLeft || align_ == alRight) bounds.width = designed.width;
    if (parent_ && bounds != bounds_) MoveWindowTo(bounds);
    ScaleChanged(old);
    for (TWinControl* child : children_) child->ChangeScale(scale);
    Realign();
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

HFONT TWinControl::Font() const {
    if (font_) return font_.Get();
    return parent_ ? parent_->Font() : nullptr;
}

void TWinControl::SetFont(FontSpec font) {
    font_spec_ = std::move(font);
    RemakeFont();
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

void TWinControl::RemakeFont() {
    if (font_spec_.face.empty()) return;
    font_ = ui::MakeFont(font_spec_.face.c_str(), scale_(font_spec_.height), font_spec_.weight);
}

void TWinControl::Realign() {
    if (!Hwnd()) return;
    std::vector<AlignItem> items;
    items.reserve(children_.size());
    for (const TWinControl* child : children_) items.push_back({child->align_, child->bounds_});
    AlignItems(AlignClientRect(), items);
    for (size_t i = 0; i < children_.size(); ++i) {
        TWinControl& child = *children_[i];
        if (child.align_ == alNone || child.bounds_ == items[i].bounds) continue;
        child.bounds_ = items[i].bounds;
        if (child.Hwnd()) MoveTo(child.Hwnd(), child.bounds_);
    }
}

void TWinControl::CreateChild(TWinControl& parent, const ControlArgs& args,
                              const wchar_t* class_name, DWORD style, DWORD ex_style) {
    parent_ = &parent;
    parent.children_.push_back(this);
    align_ = args.align;
    designed_ = {args.left, args.top, args.width, args.height};
    scale_ = parent.scale_;
    bounds_ = scale_(designed_);
    RemakeFont();
    style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (args.tab_stop) style |= WS_TABSTOP;
    if (!args.enabled) style |= WS_DISABLED;
    Create({.class_name = class_name,
            .text = os::Utf8ToWide(args.accessible_name),
            .style = style,
            .ex_style = ex_style | WS_EX_NOPARENTNOTIFY,
            .x = bounds_.left,
            .y = bounds_.top,
            .width = bounds_.width,
            .height = bounds_.height,
            .parent = parent.Hwnd()});
    if (align_ != alNone) parent.Realign();
}

Bounds TWinControl::AlignClientRect() const {
    RECT rc{};
    GetClientRect(Hwnd(), &rc);
    return {0, 0, rc.right, rc.bottom};
}

void TWinControl::MouseMoveOverDisabledChild(POINT at) {
    for (TWinControl* child : children_) {
        const HWND hwnd = child->Hwnd();
        if (!hwnd || IsWindowEnabled(hwnd) || !IsWindowVisible(hwnd)) continue;
        POINT inner = at;
        MapWindowPoints(Hwnd(), hwnd, &inner, 1);
        RECT client{};
        GetClientRect(hwnd, &client);
        if (PtInRect(&client, inner)) child->DisabledMouseMove(inner);
    }
}

LRESULT TWinControl::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_MOUSEMOVE:
            MouseMoveOverDisabledChild(PointOf(lparam));
            break;
        case WM_WINDOWPOSCHANGED: {
            const auto& pos = *reinterpret_cast<const WINDOWPOS*>(lparam);
            if (!(pos.flags & SWP_NOMOVE)) {
                bounds_.left = pos.x;
                bounds_.top = pos.y;
            }
            if (!(pos.flags & SWP_NOSIZE)) {
                bounds_.width = pos.cx;
                bounds_.height = pos.cy;
            }
            break;
        }
        case WM_SIZE:
            if (wparam != SIZE_MINIMIZED) Realign();
            break;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(Font());
    }
    return DefaultProc(msg, wparam, lparam);
}

}  // namespace ui
