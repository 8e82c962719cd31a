#include "ui/navigator/DBNavigator.h"

#include <windowsx.h>

#include "db/DataSet.h"
#include "ui/boxes/ConfirmBox.h"
#include "ui/core/LineActions.h"
#include "ui/framework/Gdi.h"
#include "ui/navigator/DBNavigatorAccessible.h"
#include "ui/navigator/NavigatorGlyphs.h"

namespace ui {
namespace {
constexpr wchar_t kClassName[] = L"VelmoraDBNavigator";
}

// Every change of the dataset may change which buttons are enabled.
class TDBNavigator::Link : public db::TDataLink {
public:
    explicit Link(TDBNavigator& nav) : nav_(nav) {}

protected:
    void ActiveChanged() override { Changed(); }
    void DataSetChanged() override { Changed(); }
    void DataSetScrolled(int) override { Changed(); }
    void EditingChanged() override { Changed(); }
    void RecordChanged(db::TField*) override { Changed(); }

private:
    void Changed() {
        if (!nav_.Hwnd()) return;
        nav_.InvalidateChangedButtons();
        nav_.accessible_->StatesMaybeChanged();
    }
    TDBNavigator& nav_;
};

TDBNavigator::TDBNavigator() : accessible_(std::make_unique<Accessible>(*this)) {}
TDBNavigator::~TDBNavigator() = default;

void TDBNavigator::Create(TWinControl& parent, DBNavigatorArgs args) {
    RegisterClassOnce({.name = kClassName});
    confirm_delete_ =
        args.confirm_delete
            ? std::move(args.confirm_delete)
            : std::function<bool()>([this] { return ConfirmDelete(GetAncestor(Hwnd(), GA_ROOT)); });
    args.control.tab_stop = false;
    CreateChild(parent, args.control, kClassName);
    link_ = std::make_unique<Link>(*this);
    link_->SetDataSource(args.data_source);
}

TDBNavigator::ButtonFlags TDBNavigator::EnabledButtons() const {
    NavigatorDataState s;
    db::TDataSet* ds = link_ && link_->Active() ? link_->DataSet() : nullptr;
    if (ds) {
        s.active = true;
        s.bof = ds->Bof();
        s.eof = ds->Eof();
        s.can_modify = ds->CanModify() && !link_->ReadOnly();
        s.editing = IsEditing(*ds);
        s.empty = ds->IsEmpty();
    }
    if (!IsWindowEnabled(Hwnd())) return {};
    return NavigatorEnabled(s);
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const {
    return EnabledButtons()[size_t(button)];
}

// Most changes of the dataset (a move within its rows, a typed character)
// leave every button as it is: only the buttons whose picture changes are
// painted again.
void TDBNavigator::InvalidateChangedButtons() {
    if (!Hwnd()) return;
    const ButtonFlags enabled = EnabledButtons();
    for (size_t i = 0; i < kNavigatorButtonCount; ++i) {
        if (enabled[i] == shown_enabled_[i]) continue;
        RECT rc = ButtonRect(TNavigateBtn(i));
        InvalidateShown(Hwnd(), &rc);
        shown_enabled_[i] = enabled[i];  // what the next paint draws
    }
}

RECT TDBNavigator::ButtonRect(TNavigateBtn button) const {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    const int width = client.right / int(kNavigatorButtonCount);
    const int left = int(button) * width;
    return {left, 0, left + width, client.bottom};
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
    db::TDataSet* ds = link_ && link_->Active() ? link_->DataSet() : nullptr;
    if (!ds || !ButtonEnabled(button)) return;
    switch (button) {
        case TNavigateBtn::nbFirst:
            CheckBrowseMode(*ds);
            ds->First();
            break;
        case TNavigateBtn::nbPrior:
            CheckBrowseMode(*ds);
            ds->Prior();
            break;
        case TNavigateBtn::nbNext:
            CheckBrowseMode(*ds);
            ds->Next();
            break;
        case TNavigateBtn::nbLast:
            CheckBrowseMode(*ds);
            ds->Last();
            break;
        case TNavigateBtn::nbInsert:
            CheckBrowseMode(*ds);
            ds->Insert();
            break;
        case TNavigateBtn::nbDelete:
            DeleteLine(*ds, confirm_delete_);
            break;
        case TNavigateBtn::nbEdit:
            EditOrBegin(*ds);
            break;
        case TNavigateBtn::nbPost:
            ds->UpdateRecord();  // an open cell editor's text first
            ds->Post();
            break;
        case TNavigateBtn::nbCancel:
            ds->Cancel();
            break;
        case TNavigateBtn::nbRefresh:
            ds->Refresh();
            break;
    }
    if (OnClick) OnClick(*this, button);
}

int TDBNavigator::HitTest(int x, int y) const {
    for (size_t i = 0; i < kNavigatorButtonCount; ++i) {
        RECT rc = ButtonRect(TNavigateBtn(i));
        POINT pt{x, y};
        if (PtInRect(&rc, pt)) return int(i);
    }
    return -1;
}

void TDBNavigator::Paint(HDC dc, const RECT& client, const RECT& dirty) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const ButtonFlags enabled = EnabledButtons();
    for (size_t i = 0; i < kNavigatorButtonCount; ++i) {
        const auto button = TNavigateBtn(i);
        RECT rc = ButtonRect(button), shown{};
        if (!IntersectRect(&shown, &rc, &dirty)) continue;
        shown_enabled_[i] = enabled[i];
        const bool down = pressed_ == int(i) && inside_;
        DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
        if (down) OffsetRect(&rc, Scaling().Stroke(1), Scaling().Stroke(1));
        DrawNavigatorGlyph(dc, button, rc, enabled[i], Scaling());
    }
}

LRESULT TDBNavigator::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (LRESULT result; accessible_->Handle(msg, wparam, lparam, result)) return result;
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintBuffered(Hwnd(), [this](HDC dc, const RECT& client, const RECT& dirty) {
                Paint(dc, client, dirty);
            });
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // No SetFocus: the control that has the focus keeps it.
            int hit = HitTest(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            if (hit < 0 || !ButtonEnabled(TNavigateBtn(hit))) return 0;
            pressed_ = hit;
            inside_ = true;
            SetCapture(Hwnd());
            InvalidateRect(Hwnd(), nullptr, FALSE);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (pressed_ >= 0) {
                bool inside = HitTest(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)) == pressed_;
                if (inside != inside_) {
                    inside_ = inside;
                    InvalidateRect(Hwnd(), nullptr, FALSE);
                }
            }
            return 0;
        case WM_LBUTTONUP: {
            const int pressed = pressed_;
            const bool click = pressed >= 0 && inside_;
            pressed_ = -1;
            inside_ = false;
            if (GetCapture() == Hwnd()) ReleaseCapture();
            InvalidateRect(Hwnd(), nullptr, FALSE);
            if (click) BtnClick(TNavigateBtn(pressed));
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (pressed_ >= 0) {
                pressed_ = -1;
                InvalidateRect(Hwnd(), nullptr, FALSE);
            }
            return 0;
        case WM_ENABLE:
            InvalidateRect(Hwnd(), nullptr, FALSE);
            accessible_->StatesMaybeChanged();
            break;
    }
    return TWinControl::OnMessage(msg, wparam, lparam);
}

}  // namespace ui
