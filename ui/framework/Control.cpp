#include "ui/framework/Control.h"

#include <algorithm>

#include "os/CodePage.h"

namespace ui {
namespace {

void MoveTo(HWND hwnd, const Bounds& b) {
    MoveWindow(hwnd, b.left, b.top, b.width, b.height, TRUE);
}

RECT RectOf(const Bounds& b) {
    return {b.left, b.top, b.left + b.width, b.top + b.height};
}

// Where a child window is, in its parent's client coordinates.
Bounds ChildWindowBounds(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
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
    Follow();
}

// Puts the window where the bounds and the parent's place in the host say;
// a windowless control repaints its old and new place and takes its
// children along.
void TWinControl::Follow() {
    if (!parent_) {
        if (Hwnd()) MoveTo(Hwnd(), bounds_);
        return;
    }
    const Bounds at = InHost(bounds_);
    if (Hwnd()) {
        if (ChildWindowBounds(Hwnd()) != at) MoveTo(Hwnd(), at);
        return;
    }
    if (!windowless_ || at == placed_) return;
    Invalidate();
    placed_ = at;
    Invalidate();
    Realign();
    for (TWinControl* child : children_)
        if (child->align_ == alNone) child->Follow();
}

TWinControl* TWinControl::Host() {
    TWinControl* host = this;
    while (host && host->windowless_) host = host->parent_;
    return host;
}

POINT TWinControl::OriginInHost() const {
    if (!windowless_) return {0, 0};
    const Bounds at = InHost(bounds_);
    return {at.left, at.top};
}

Bounds TWinControl::InHost(const Bounds& b) const {
    const POINT origin = parent_ ? parent_->OriginInHost() : POINT{0, 0};
    return {b.left + origin.x, b.top + origin.y, b.width, b.height};
}

void TWinControl::Invalidate() {
    if (Hwnd()) {
        InvalidateShown(Hwnd(), nullptr, true);
        return;
    }
    TWinControl* host = windowless_ ? Host() : nullptr;
    if (!host || !host->Hwnd()) return;
    const RECT area = RectOf(placed_);
    InvalidateShown(host->Hwnd(), &area);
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
    Invalidate();
}

HFONT TWinControl::Font() const {
    if (font_) return font_.Get();
    return parent_ ? parent_->Font() : nullptr;
}

void TWinControl::SetFont(FontSpec font) {
    font_spec_ = std::move(font);
    RemakeFont();
    Invalidate();
}

void TWinControl::RemakeFont() {
    if (font_spec_.face.empty()) return;
    font_ = ui::MakeFont(font_spec_.face.c_str(), scale_(font_spec_.height), font_spec_.weight);
}

void TWinControl::Realign() {
    if (!Placed()) return;
    std::vector<AlignItem> items;
    items.reserve(children_.size());
    for (const TWinControl* child : children_) items.push_back({child->align_, child->bounds_});
    AlignItems(AlignClientRect(), items);
    for (size_t i = 0; i < children_.size(); ++i) {
        TWinControl& child = *children_[i];
        if (child.align_ == alNone) continue;
        child.bounds_ = items[i].bounds;
        child.Follow();
    }
}

void TWinControl::Attach(TWinControl& parent, const ControlArgs& args) {
    parent_ = &parent;
    parent.children_.push_back(this);
    align_ = args.align;
    designed_ = {args.left, args.top, args.width, args.height};
    scale_ = parent.scale_;
    bounds_ = scale_(designed_);
    RemakeFont();
}

void TWinControl::CreateChild(TWinControl& parent, const ControlArgs& args,
                              const wchar_t* class_name, DWORD style, DWORD ex_style) {
    Attach(parent, args);
    style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (args.tab_stop) style |= WS_TABSTOP;
    if (!args.enabled) style |= WS_DISABLED;
    const Bounds at = InHost(bounds_);
    Create({.class_name = class_name,
            .text = os::Utf8ToWide(args.accessible_name),
            .style = style,
            .ex_style = ex_style | WS_EX_NOPARENTNOTIFY,
            .x = at.left,
            .y = at.top,
            .width = at.width,
            .height = at.height,
            .parent = parent.Host()->Hwnd()});
    TakeTreeOrder();
    if (align_ != alNone) parent.Realign();
}

void TWinControl::CreateWindowless(TWinControl& parent, const ControlArgs& args) {
    Attach(parent, args);
    windowless_ = true;
    placed_ = InHost(bounds_);
    Invalidate();
    if (align_ != alNone) parent.Realign();
}

void TWinControl::HostedWindows(std::vector<TWinControl*>& windows) {
    for (TWinControl* child : children_) {
        if (child->Hwnd())
            windows.push_back(child);
        else if (child->windowless_)
            child->HostedWindows(windows);
    }
}

// A window made under a windowless parent goes among its host's windows in
// the tree's order, so that Tab and the accessible tree keep that order.
void TWinControl::TakeTreeOrder() {
    std::vector<TWinControl*> windows;
    parent_->Host()->HostedWindows(windows);
    HWND after = nullptr;  // the top
    for (const TWinControl* window : windows) {
        if (window == this) break;
        after = window->Hwnd();
    }
    if (GetWindow(Hwnd(), GW_HWNDPREV) != after)
        SetWindowPos(Hwnd(), after ? after : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Parents before their children, as windows of their own would be drawn.
void TWinControl::PaintWindowlessChildren(HDC dc, const RECT& dirty) {
    for (TWinControl* child : children_) {
        if (!child->windowless_) continue;
        const RECT area = RectOf(child->placed_);
        if (RECT overlap; IntersectRect(&overlap, &area, &dirty)) child->PaintWindowless(dc, area);
        child->PaintWindowlessChildren(dc, dirty);
    }
}

bool TWinControl::HostsWindowless() const {
    return std::any_of(children_.begin(), children_.end(),
                       [](const TWinControl* child) { return child->windowless_; });
}

Bounds TWinControl::AlignClientRect() const {
    if (windowless_) return {0, 0, bounds_.width, bounds_.height};
    RECT rc{};
    GetClientRect(Hwnd(), &rc);
    return {0, 0, rc.right, rc.bottom};
}

void TWinControl::MouseMoveOverDisabledChild(POINT at) {
    std::vector<TWinControl*> windows;
    HostedWindows(windows);
    for (TWinControl* child : windows) {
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
            // The window is placed in its host; the bounds are in the parent's.
            const auto& pos = *reinterpret_cast<const WINDOWPOS*>(lparam);
            const POINT origin = parent_ ? parent_->OriginInHost() : POINT{0, 0};
            if (!(pos.flags & SWP_NOMOVE)) {
                bounds_.left = pos.x - origin.x;
                bounds_.top = pos.y - origin.y;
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
        case WM_ERASEBKGND:
            if (HostsWindowless()) return 1;  // WM_PAINT covers everything
            break;
        case WM_PAINT:
            if (HostsWindowless()) {
                PaintBuffered(Hwnd(), [this](HDC dc, const RECT&, const RECT& dirty) {
                    const auto background =
                        reinterpret_cast<HBRUSH>(GetClassLongPtrW(Hwnd(), GCLP_HBRBACKGROUND));
                    if (background) FillRect(dc, &dirty, background);
                    PaintWindowlessChildren(dc, dirty);
                });
                return 0;
            }
            break;
    }
    return DefaultProc(msg, wparam, lparam);
}

}  // namespace ui
