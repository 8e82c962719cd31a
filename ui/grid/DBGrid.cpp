#include "ui/grid/DBGrid.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/FlagScope.h"
#include "db/DataSet.h"
#include "os/CodePage.h"
#include "ui/boxes/ConfirmBox.h"
#include "ui/framework/Focus.h"
#include "ui/framework/Gdi.h"
#include "ui/framework/ImeInput.h"
#include "ui/grid/DBGridAccessible.h"

namespace ui {
namespace {

constexpr wchar_t kClassName[] = L"VelmoraDBGrid";
constexpr UINT kFollowMessage = WM_APP + 1;
constexpr UINT_PTR kTipTimer = 1;
constexpr UINT kTipFollowMs = 200;

// What a font is made of: fonts made alike measure alike.
LOGFONTW FontOf(HGDIOBJ font) {
    LOGFONTW made{};
    GetObjectW(font, sizeof made, &made);
    return made;
}

bool Down(int vk) {
    return GetKeyState(vk) < 0;
}

// What a key is with a modifier held: a key of the grid, the same as
// without the modifier, or none of the grid's.
struct KeyMeaning {
    enum Kind { kKey, kSame, kNone } kind;
    GridKey key;
};
constexpr KeyMeaning Is(GridKey key) {
    return {KeyMeaning::kKey, key};
}
constexpr KeyMeaning kSame{KeyMeaning::kSame, {}};
constexpr KeyMeaning kNone{KeyMeaning::kNone, {}};

// The grid's keys: a virtual key, what it is pressed alone and what Shift,
// Ctrl or Alt held with it make of it. Of the modifiers held, the strongest
// (Alt, then Ctrl, then Shift) that changes the key decides.
struct KeyRule {
    UINT vk;
    KeyMeaning plain, shift, ctrl, alt;
};
constexpr KeyRule kKeyRules[] = {
    {VK_TAB, Is(GridKey::Tab), Is(GridKey::ShiftTab), kSame, kNone},
    {VK_LEFT, Is(GridKey::Left), kSame, kSame, kSame},
    {VK_RIGHT, Is(GridKey::Right), kSame, kSame, kSame},
    {VK_UP, Is(GridKey::Up), kSame, kSame, kSame},
    {VK_DOWN, Is(GridKey::Down), kSame, kSame, kSame},
    {VK_PRIOR, Is(GridKey::PageUp), kSame, kSame, kSame},
    {VK_NEXT, Is(GridKey::PageDown), kSame, kSame, kSame},
    {VK_HOME, Is(GridKey::Home), kSame, Is(GridKey::CtrlHome), kSame},
    {VK_END, Is(GridKey::End), kSame, Is(GridKey::CtrlEnd), kSame},
    {VK_INSERT, Is(GridKey::Insert), kNone, kNone, kNone},
    {VK_DELETE, kNone, kSame, Is(GridKey::CtrlDelete), kSame},
    {VK_ESCAPE, Is(GridKey::Escape), kSame, kSame, kSame},
    {VK_F2, Is(GridKey::F2), kSame, kSame, kSame},
};

// The grid key that `vk` is with the modifiers held now; none when it is
// not one of the grid's.
std::optional<GridKey> GridKeyOf(UINT vk) {
    const auto rule = std::find_if(std::begin(kKeyRules), std::end(kKeyRules),
                                   [vk](const KeyRule& r) { return r.vk == vk; });
    if (rule == std::end(kKeyRules)) return std::nullopt;
    KeyMeaning meaning = rule->plain;
    const std::pair<int, KeyMeaning> modifiers[] = {
        {VK_SHIFT, rule->shift}, {VK_CONTROL, rule->ctrl}, {VK_MENU, rule->alt}};
    for (const auto& [modifier, with] : modifiers)
        if (with.kind != KeyMeaning::kSame && Down(modifier)) meaning = with;
    if (meaning.kind != KeyMeaning::kKey) return std::nullopt;
    return meaning.key;
}

}  // namespace

// Hears the data source and hands every change to the grid.
class TDBGrid::Link : public db::TDataLink {
public:
    explicit Link(TDBGrid& grid) : grid_(grid) {}

protected:
    void ActiveChanged() override {
        grid_.editing_.SetDataSet(Active() ? DataSet() : nullptr);
        grid_.accessible_->EditingChanged();
        grid_.top_row_ = 0;
        grid_.MeasureColumns();
        grid_.PostFollowEditing();
    }
    void DataSetChanged() override { Changed(); }
    void DataSetScrolled(int) override { Changed(); }
    void RecordChanged(db::TField*) override { Changed(); }
    void EditingChanged() override {
        grid_.accessible_->EditingChanged();
        Changed();
    }
    void UpdateData() override { grid_.editing_.StoreEditor(); }
    // A refused post names the field that lacks its value: its column, and
    // the grid takes the focus, whichever control posted.
    void FocusControl(db::TField& field) override {
        for (int c = 0; c < grid_.editing_.ColumnCount(); ++c)
            if (grid_.editing_.ColumnField(c) == &field) {
                grid_.editing_.FocusColumn(c);
                grid_.TakeFocus();
            }
        grid_.PostFollowEditing();
    }

private:
    void Changed() {
        grid_.editing_.DataChanged();
        grid_.PostFollowEditing();
    }
    TDBGrid& grid_;
};

TDBGrid::TDBGrid()
    : accessible_(std::make_unique<Accessible>(*this)), editing_({}, nullptr), editor_(*this) {}

TDBGrid::~TDBGrid() = default;

void TDBGrid::Create(TWinControl& parent, DBGridArgs args) {
    RegisterClassOnce({.name = kClassName});
    columns_ = std::move(args.columns);
    std::vector<std::string> names;
    for (const TColumn& c : columns_) names.push_back(c.field_name);
    auto confirm =
        args.confirm_delete
            ? std::move(args.confirm_delete)
            : std::function<bool()>([this] { return ConfirmDelete(GetAncestor(Hwnd(), GA_ROOT)); });
    editing_ = GridEditing(std::move(names), std::move(confirm));
    args.control.tab_stop = true;
    CreateChild(parent, args.control, kClassName, WS_VSCROLL, 0);
    for (TColumn& column : columns_) column.width = Scaling()(column.width);
    tip_.SetOwner(Hwnd());
    link_ = std::make_unique<Link>(*this);
    link_->SetDataSource(args.data_source);
    MeasureColumns();
    FollowEditing(false);
}

db::TDataSource* TDBGrid::DataSource() const {
    return link_ ? link_->DataSource() : nullptr;
}

int TDBGrid::ActiveRow() const {
    return editing_.Active() ? editing_.DataSet()->ActiveRow() : -1;
}

int TDBGrid::RowCount() const {
    return editing_.Active() ? editing_.DataSet()->DisplayRowCount() : 0;
}

int TDBGrid::ColumnWidth(int column) const {
    const int fallback = Scaling()(64);
    if (column < 0 || column >= int(columns_.size())) return fallback;
    return columns_[column].width > 0 ? columns_[column].width : fallback;
}

// Widths the definition gave or the user dragged keep their look; the font
// and the row height follow the new DPI.
void TDBGrid::ScaleChanged(const Scale& old) {
    for (TColumn& column : columns_) column.width = Scaling().Rescale(column.width, old);
    if (editor_.Hwnd()) editor_.SetFont(Font(), Scaling());
    MeasureColumns();
    FollowEditing(false);
}

// The editor's window is made when it first opens: the head grid never
// edits, and a run may end without an edit.
TCellEditor& TDBGrid::CellEditor() {
    if (!editor_.Hwnd()) editor_.Create(Hwnd(), Font(), Scaling());
    return editor_;
}

// The head code column's default: the display width in "0" digits of the
// font, less its overhang, plus the overhang and a margin; never narrower
// than the title.
int TDBGrid::DefaultColumnWidth(HDC dc, const db::TField& field) const {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SIZE digit{}, title{};
    GetTextExtentPoint32W(dc, L"0", 1, &digit);
    std::wstring label = os::AnsiToWide(field.DisplayLabel());
    GetTextExtentPoint32W(dc, label.c_str(), int(label.size()), &title);
    const int margin = Scaling()(4);
    int width = field.DisplayWidth() * (digit.cx - tm.tmOverhang) + tm.tmOverhang + margin;
    return std::max(width, int(title.cx) + margin);
}

void TDBGrid::MeasureColumns() {
    if (!Hwnd()) return;
    // A column without a width takes its default once its field is known,
    // and keeps it (or the width the user drags it to) from then on.
    db::TDataSet* ds = link_ ? link_->DataSet() : nullptr;
    const auto field_of = [ds](const TColumn& column) {
        return ds ? ds->FindField(column.field_name) : nullptr;
    };
    const bool widths_known = std::none_of(columns_.begin(), columns_.end(), [&](const TColumn& c) {
        return c.width <= 0 && field_of(c);
    });
    // The dataset's every opening comes here: the font is measured again only
    // when it or the DPI changed, on a memory DC (a window's DC is made for
    // the window first).
    const Measured now{FontOf(CellFont()), Scaling().Dpi()};
    if (widths_known && now == measured_) return;
    measured_ = now;
    MemoryDC dc(nullptr);
    SelectGuard font(dc.Get(), CellFont());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.Get(), &tm);
    row_height_ = tm.tmHeight + Scaling()(3) + 1;  // text, margins and the row line
    for (TColumn& column : columns_) {
        db::TField* field = field_of(column);
        if (column.width <= 0 && field) column.width = DefaultColumnWidth(dc.Get(), *field);
    }
}

RECT TDBGrid::CellRect(int row, int column) const {
    int left = 0, width = IndicatorWidth();
    for (int c = 0; c <= column; ++c) {
        left += width + 1;
        width = ColumnWidth(c);
    }
    int top = (row - top_row_ + 1) * row_height_;
    return {left, top, left + width, top + row_height_ - 1};
}

int TDBGrid::VisibleRows() const {
    RECT rc{};
    GetClientRect(Hwnd(), &rc);
    return std::max(1, int(rc.bottom) / row_height_ - 1);
}

void TDBGrid::PostFollowEditing() {
    if (!Hwnd()) return;
    InvalidatePicture();
    // A grid not shown yet follows at once: its scroll bar is then set before
    // the window shows, where the system draws it in the same paint.
    if (!IsWindowVisible(Hwnd())) return FollowEditing();
    // A step of the grid's own follows when it ends: a posted follow would be
    // one turn of the loop more, for nothing. A message loop run inside the
    // step (a question, the wait for the database) paints the grid, and the
    // paint follows first.
    if (in_step_) {
        follow_due_ = true;
        return;
    }
    if (!follow_posted_ && PostMessageW(Hwnd(), kFollowMessage, 0, 0)) follow_posted_ = true;
}

void TDBGrid::InvalidatePicture() {
    if (!picture_invalid_) picture_invalid_ = InvalidateShown(Hwnd());
}

void TDBGrid::FollowEditing(bool take_focus) {
    follow_due_ = false;
    KeepCursorInView();
    SetScrollBar();
    PlaceEditor(take_focus);
    RepaintIfMoved();
    accessible_->table.CursorMoved(Hwnd());
}

void TDBGrid::KeepCursorInView() {
    const int active = ActiveRow();
    const int visible = VisibleRows();
    if (active >= 0) {
        if (active < top_row_) top_row_ = active;
        if (active >= top_row_ + visible) top_row_ = active - visible + 1;
    }
    top_row_ = std::clamp(top_row_, 0, std::max(0, RowCount() - visible));
}

// Redrawing the scroll bar unchanged costs a whole non-client paint at every
// key.
void TDBGrid::SetScrollBar() {
    const int visible = VisibleRows();
    if (top_row_ == shown_.top_row && RowCount() == shown_.rows && visible == shown_.visible_rows)
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = std::max(0, RowCount() - 1);
    si.nPage = UINT(visible);
    si.nPos = top_row_;
    SetScrollInfo(Hwnd(), SB_VERT, &si, TRUE);
}

void TDBGrid::PlaceEditor(bool take_focus) {
    const int active = ActiveRow();
    const EditorState& model = editing_.Editor();
    if (model.open && active >= 0) {
        HWND edit = CellEditor().Hwnd();
        RECT cell = CellRect(active, editing_.Column());
        editor_.SetLimit(editing_.EditorLimit());
        const bool shown = IsWindowVisible(edit);
        // Sized before its text is set: the edit control scrolls a text for
        // the size it has at that moment.
        SetWindowPos(edit, HWND_TOP, cell.left, cell.top, cell.right - cell.left,
                     cell.bottom - cell.top, SWP_SHOWWINDOW);
        if (!model.modified && editor_.AnsiText() != model.text)
            editor_.SetAnsiText(model.text);
        else if (!shown)
            editor_.SelectAllFromStart();
        if (!shown) accessibility::AccessibleTable::EditorShown(edit, true);
        if (take_focus && GetFocus() == Hwnd()) ::SetFocus(edit);
    } else if (HWND edit = editor_.Hwnd(); IsWindowVisible(edit)) {
        if (take_focus && GetFocus() == edit) ::SetFocus(Hwnd());
        ShowWindow(edit, SW_HIDE);
        accessibility::AccessibleTable::EditorShown(edit, false);
    }
}

// Changes of the data invalidate the picture as they are heard; what is left
// is the grid's own cursor and scrolling. A key that moves nothing (PageDown
// on the last page) paints nothing.
void TDBGrid::RepaintIfMoved() {
    const Shown shown{top_row_,   ActiveRow(),   editing_.Column(),
                      RowCount(), VisibleRows(), editing_.Editor().open};
    if (shown == shown_) return;
    shown_ = shown;
    InvalidatePicture();
}

// Runs a step of the editing rules, then brings the window in step, also
// when the step failed (a refused post): the failure then goes on to the
// error display. Not from a destructor: the catching up allocates, and a
// failure of its own takes the step's place on its way out.
void TDBGrid::Run(const std::function<void()>& step, bool take_focus) {
    try {
        const base::FlagScope in_step(in_step_);
        step();
    } catch (...) {
        FollowEditing(take_focus);
        throw;
    }
    FollowEditing(take_focus);
}

void TDBGrid::TakeFocus() {
    FollowEditing();
    const HWND focus = GetFocus();
    if (focus != Hwnd() && !IsEditor(focus) && CanFocus(Hwnd())) ::SetFocus(Hwnd());
}

bool TDBGrid::KeyDown(UINT vk) {
    const std::optional<GridKey> key = GridKeyOf(vk);
    if (!key || !editing_.TakesKey(*key)) return false;
    bool handled = false;
    Run([&] { handled = editing_.Key(*key, VisibleRows()); });
    return handled;
}

// Enter stores an open editor's text, runs the key-press event, then
// toggles the editor; Tab and Escape were handled as keys. Returns true when
// the character was dealt with here.
bool TDBGrid::KeyPress(wchar_t ch, bool from_editor) {
    if (ch == L'\r') {
        Run([&] {
            editing_.Enter([this](wchar_t& key) {
                if (OnKeyPress) OnKeyPress(*this, key);
            });
        });
        return true;
    }
    if (OnKeyPress) OnKeyPress(*this, ch);
    if (ch == 0 || ch == L'\t' || ch == 27) return true;
    if (from_editor) return false;
    if (ch >= L' ' && editing_.Active() && TCellEditor::Storable(ch)) {
        // An input method commits a phrase as a burst of characters, all
        // sent to the grid before the first one opened the editor: that one
        // replaces the cell's text and the others follow it.
        const bool was_open = editing_.Editor().open && IsWindowVisible(editor_.Hwnd());
        bool open = false;
        Run([&] { open = LineEditable() && editing_.OpenForTyping(); });
        if (open && IsWindowVisible(editor_.Hwnd())) {
            if (!was_open) SendMessageW(editor_.Hwnd(), EM_SETSEL, 0, -1);
            editor_.Type(ch);
        }
    }
    return true;
}

// A phrase committed while the grid has the focus is typed as a burst; the
// composition window is shown at the current cell.
bool TDBGrid::ImeMessage(UINT msg, LPARAM lparam) {
    ImeContext ime(Hwnd());
    const std::wstring phrase = ime.ResultString(msg, lparam);
    for (wchar_t ch : phrase) KeyPress(ch, false);
    if (ActiveRow() >= 0) {
        const RECT cell = CellRect(ActiveRow(), editing_.Column());
        ime.PlaceComposition({cell.left + 2, cell.top + 2});
    }
    return !phrase.empty();
}

// The data source decides whether a change may begin a line's editing.
bool TDBGrid::LineEditable() {
    return link_ && link_->Active() && !link_->ReadOnly() && (link_->Editing() || link_->Edit());
}

bool TDBGrid::EditorAboutToChange() {
    bool ok = false;
    Run([&] { ok = LineEditable() && editing_.BeginChange(); });
    return ok;
}

// Leaving the grid means another control of the same window takes the
// focus. A box of ours (the delete question, the error display) or another
// application taking it is no leaving: the grid gets the focus back, and its
// line must still be there when the question is answered.
void TDBGrid::FocusLost(HWND new_focus) {
    focused_ = new_focus == Hwnd() || IsEditor(new_focus);
    if (focused_) return;
    accessible_->table.FocusLeft();
    if (!new_focus || !IsChild(GetAncestor(Hwnd(), GA_ROOT), new_focus)) return;
    Run([&] { editing_.Leave(); }, false);
}

// The title boundary at `x` that a drag would move: the column left of it.
int TDBGrid::SizingColumn(int x, int y) const {
    if (y >= row_height_) return -1;
    for (int c = 0; c < editing_.ColumnCount(); ++c)
        if (std::abs(x - CellRect(top_row_, c).right) <= Scaling()(2)) return c;
    return -1;
}

std::optional<TDBGrid::Cell> TDBGrid::CellAt(int x, int y) const {
    if (!editing_.Active() || y < row_height_) return std::nullopt;
    const int row = top_row_ + y / row_height_ - 1;
    if (row >= RowCount()) return std::nullopt;
    int column = -1;
    for (int c = 0; c < editing_.ColumnCount(); ++c) {
        RECT cell = CellRect(row, c);
        if (x >= cell.left && x <= cell.right) column = c;
    }
    return Cell{row, column};
}

void TDBGrid::MouseDown(int x, int y) {
    tip_.Hide();
    if (int c = SizingColumn(x, y); c >= 0) {
        sizing_ = {c, x, ColumnWidth(c)};
        SetCapture(Hwnd());
        return;
    }
    const bool had_focus = GetFocus() == Hwnd() || IsEditor(GetFocus());
    if (!had_focus) ::SetFocus(Hwnd());
    const std::optional<Cell> hit = CellAt(x, y);
    if (!hit) return;
    const int row = hit->row;
    int column = hit->column;
    const int delta = row - ActiveRow();
    if (column < 0) column = editing_.Column();  // the indicator picks the row
    const bool same_cell = delta == 0 && column == editing_.Column();
    Run([&] {
        editing_.ClickCell(delta, column);
        // A click on the cell that is current opens its editor.
        if (same_cell && had_focus) editing_.OpenEditor();
    });
}

void TDBGrid::TipAt(POINT at) {
    const std::optional<Cell> hit = CellAt(at.x, at.y);
    db::TField* field = hit && hit->column >= 0 ? editing_.ColumnField(hit->column) : nullptr;
    // The open editor shows its own text, scrolled as the user needs.
    const bool editing_it = hit && IsWindowVisible(editor_.Hwnd()) && hit->row == ActiveRow() &&
                            hit->column == editing_.Column();
    if (field && !editing_it) {
        RECT cell = CellRect(hit->row, hit->column);
        const std::wstring text = os::AnsiToWide(editing_.DataSet()->RowText(hit->row, *field));
        if (TextCut(text, cell)) {
            MapWindowPoints(Hwnd(), nullptr, reinterpret_cast<POINT*>(&cell), 2);
            tip_.Show(text, cell);
            SetTimer(Hwnd(), kTipTimer, kTipFollowMs, nullptr);
            return;
        }
    }
    tip_.Hide();
    KillTimer(Hwnd(), kTipTimer);
}

void TDBGrid::FollowTip() {
    POINT at{};
    GetCursorPos(&at);
    // The tip itself may be under the mouse: that is still over the cell.
    const HWND under = WindowFromPoint(at);
    const HWND root = under ? GetAncestor(under, GA_ROOT) : nullptr;
    ScreenToClient(Hwnd(), &at);
    RECT client{};
    GetClientRect(Hwnd(), &client);
    if (root && (root == GetAncestor(Hwnd(), GA_ROOT) || root == tip_.Hwnd()) &&
        PtInRect(&client, at))
        TipAt(at);
    else
        TipAt({-1, -1});
}

void TDBGrid::ScrollBy(int rows) {
    Run([&] { editing_.MoveRows(rows); });
}

LRESULT TDBGrid::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (LRESULT result; accessible_->table.Handle(Hwnd(), msg, wparam, lparam, result))
        return result;
    switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            return OnPaint();
        case WM_KEYDOWN:
            if (KeyDown(UINT(wparam))) return 0;
            break;
        case WM_CHAR:
        case WM_IME_CHAR:
            KeyPress(wchar_t(wparam), false);
            return 0;
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_COMPOSITION:
        case WM_IME_ENDCOMPOSITION:
            if (ImeMessage(msg, lparam)) return 0;
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            MouseDown(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT && ShowSizingCursor()) return TRUE;
            break;
        case WM_MOUSEMOVE:
            return OnMouseMove(lparam);
        case WM_TIMER:
            if (wparam == kTipTimer) FollowTip();
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            return OnSizingEnd();
        case WM_MOUSEWHEEL:
            ScrollBy(GET_WHEEL_DELTA_WPARAM(wparam) > 0 ? -1 : 1);
            return 0;
        case WM_VSCROLL:
            return OnVScroll(wparam);
        case WM_COMMAND:
            return OnCommand(wparam, lparam);
        case WM_SETFOCUS:
            return OnSetFocus();
        case WM_KILLFOCUS:
            return OnKillFocus(reinterpret_cast<HWND>(wparam));
        case WM_ENABLE:
            InvalidatePicture();
            break;
        case WM_SIZE:
            InvalidatePicture();
            // The sizes the window takes while Create makes it are followed
            // once, when Create ends.
            if (link_) FollowEditing(false);
            break;
        case kFollowMessage:
            return OnPostedFollow();
    }
    return TWinControl::OnMessage(msg, wparam, lparam);
}

LRESULT TDBGrid::OnPaint() {
    if (follow_due_) FollowEditing();
    picture_invalid_ = false;  // BeginPaint validates the window
    PaintBuffered(Hwnd(), [this](HDC dc, const RECT& client, const RECT&) { Paint(dc, client); });
    return 0;
}

// The sizing arrows over a title boundary, and all through a drag; true
// when they were set.
bool TDBGrid::ShowSizingCursor() {
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(Hwnd(), &pt);
    if (sizing_.column < 0 && SizingColumn(pt.x, pt.y) < 0) return false;
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEWE)));
    return true;
}

// A title drag sizes its column; else the tooltip follows the mouse.
LRESULT TDBGrid::OnMouseMove(LPARAM lparam) {
    if (sizing_.column < 0) {
        TipAt(PointOf(lparam));
        return 0;
    }
    columns_[sizing_.column].width = std::max(1, sizing_.width + GET_X_LPARAM(lparam) - sizing_.x);
    InvalidatePicture();
    FollowEditing(false);
    return 0;
}

LRESULT TDBGrid::OnSizingEnd() {
    if (sizing_.column >= 0) {
        sizing_.column = -1;
        if (GetCapture() == Hwnd()) ReleaseCapture();
    }
    return 0;
}

LRESULT TDBGrid::OnVScroll(WPARAM wparam) {
    switch (LOWORD(wparam)) {
        case SB_LINEUP:
            ScrollBy(-1);
            break;
        case SB_LINEDOWN:
            ScrollBy(1);
            break;
        case SB_PAGEUP:
            ScrollBy(-VisibleRows());
            break;
        case SB_PAGEDOWN:
            ScrollBy(VisibleRows());
            break;
        case SB_THUMBPOSITION:
            ScrollBy(HIWORD(wparam) - ActiveRow());
            break;
    }
    return 0;
}

// The user changed the open editor's text (not the grid setting it).
LRESULT TDBGrid::OnCommand(WPARAM wparam, LPARAM lparam) {
    if (IsEditor(reinterpret_cast<HWND>(lparam)) && HIWORD(wparam) == EN_CHANGE &&
        !editor_.Updating() && editing_.Editor().open)
        editing_.EditorChanged(editor_.TakeChangedText());
    return 0;
}

LRESULT TDBGrid::OnSetFocus() {
    focused_ = true;
    if (editing_.Editor().open) ::SetFocus(CellEditor().Hwnd());
    InvalidatePicture();
    PostFollowEditing();  // tells the current cell after the system told of the grid
    return 0;
}

LRESULT TDBGrid::OnKillFocus(HWND new_focus) {
    FocusLost(new_focus);
    InvalidatePicture();
    return 0;
}

LRESULT TDBGrid::OnPostedFollow() {
    follow_posted_ = false;
    FollowEditing();
    return 0;
}

}  // namespace ui
