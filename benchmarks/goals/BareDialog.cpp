/*
 * Shows heads and lines in a plain Win32 window laid out like the dialog, with the rows read
 * straight through the client API. Construction does the work in a fixed order: read the
 * connection settings, attach, load and sort the rows, then create the window and its grids. The
 * rows come first because the grids are given them on creation. From then on the window procedure
 * paints the frame around the grids and notes when the window is gone.
 */
#include "benchmarks/goals/BareDialog.h"

#include <algorithm>
#include <stdexcept>

#include "benchmarks/goals/BareWindow.h"
#include "ui/navigator/NavigatorGlyphs.h"

namespace bench {
namespace {

constexpr wchar_t kClass[] = L"VelmoraBenchBareDialog";
constexpr int kClientWidth = 688, kClientHeight = 391;
// Where the dialog has its grids, navigator and exit button.
constexpr RECT kHeadGrid{17, 41, 17 + 216, 350};
constexpr RECT kLineGrid{17 + 216 + 11, 41, 688 - 16, 350};
constexpr RECT kNavigator{280, 350 + 8, 280 + 380, 350 + 8 + 25};
constexpr RECT kExitButton{592, 8, 592 + 75, 8 + 25};
// Shares the navigator's 380 pixels out as 38 for each button.
constexpr int kNavigatorButtons = 10;

// A null column becomes an empty text.
std::string Text(const std::optional<std::string_view>& value) {
    return value ? std::string(*value) : std::string();
}

}  // namespace

// Follows the table's primary key constraint to its index and returns that index's columns in key
// order, or nothing if there is no such key. The name is compared as stored, so an ordinary table
// is given in capitals.
std::vector<std::string> BarePrimaryKey(const isc::Client& client, isc::Attachment& db,
                                        const std::string& table) {
    BareSelect key(client,
                   "select s.rdb$field_name from rdb$relation_constraints c"
                   " join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name"
                   " where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY'"
                   " order by s.rdb$field_position");
    std::vector<std::string> columns;
    key.Read(db, table, [&](const BareSelect::Row& row) { columns.push_back(Text(row[0])); });
    return columns;
}

// Each initialiser uses the member before it, so the class must declare source_, client_ and db_
// in this order. A client library that did not load throws before the attach.
BareDialog::BareDialog(const std::string& folder)
    : source_(ReadBareConnection(folder)),
      client_(source_.vendorLib),
      db_(client_.Loaded()
              ? BareAttach(client_, source_.database, source_.user, source_.password, source_.role)
              : throw std::runtime_error(client_.Error())) {
    ReadRows(folder);
    CreateWindows();
}

// The grids sit inside window_ and use font_, so they go first and the font last.
BareDialog::~BareDialog() {
    line_grid_.reset();
    head_grid_.reset();
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

void BareDialog::ReadRows(const std::string& folder) {
    const std::string head = ReadBareHead(folder);
    // The lines have no key: they keep the order they are read in.
    const bool lineKey = !BarePrimaryKey(client_, db_, "VELMORA_S").empty();
    BareSelect heads(client_, "select * from VELMORA_M");
    heads.Read(db_, std::nullopt, [&](const BareSelect::Row& row) {
        heads_.push_back({Text(row[0]), Text(row[1])});
    });
    // The select states no order, so it is made here. Codes compare as text: "10" comes before
    // "9".
    std::sort(heads_.begin(), heads_.end(),
              [](const auto& a, const auto& b) { return a[0] < b[0]; });
    // Used only to see whether the configured head exists. If not, the lines are selected with an
    // empty code, still bound because the select has a parameter.
    const auto named =
        std::find_if(heads_.begin(), heads_.end(), [&](const auto& row) { return row[0] == head; });
    BareSelect lines(client_, "select * from VELMORA_S where HEAD_NO = ?");
    lines.Read(db_, named != heads_.end() ? head : std::string(), [&](const BareSelect::Row& row) {
        // Column 0 is left out, so a[0] in the sort below is the select's column 1.
        lines_.push_back({Text(row[1]), Text(row[2])});
    });
    if (lineKey)
        std::sort(lines_.begin(), lines_.end(),
                  [](const auto& a, const auto& b) { return a[0] < b[0]; });
}

void BareDialog::CreateWindows() {
    RegisterBareClass(kClass, Procedure);
    // A negative height sets the character height itself: 11 pixels, about 8 points at 96 dpi.
    font_ = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    const DWORD style =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // Starts as the client area wanted. AdjustWindowRectEx adds border and caption outwards,
    // making left and top negative, hence the differences below.
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    // WS_CLIPCHILDREN keeps Paint's background fill off the grids. `this` reaches Procedure as the
    // creation parameter.
    window_ = CreateWindowExW(0, kClass, L"側賣頭管理", style | WS_CLIPCHILDREN, 100, 100,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (!window_) throw std::runtime_error("cannot create the bare window");
    head_grid_ = std::make_unique<BareGrid>(
        window_, kHeadGrid, std::array<BareColumn, 2>{{{L"代號", 123}, {L"說明", 130}}}, heads_,
        font_, false);
    line_grid_ = std::make_unique<BareGrid>(
        window_, kLineGrid, std::array<BareColumn, 2>{{{L"序", 23}, {L"內容", 325}}}, lines_, font_,
        true);
    ShowWindow(window_, SW_SHOW);
    SetFocus(line_grid_->Hwnd());
}

// The bars, the navigator's buttons and glyphs and the exit button.
void BareDialog::Paint(HDC dc) const {
    RECT client{0, 0, kClientWidth, kClientHeight};
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ previous = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const ui::Scale scale(96);
    const int width = (kNavigator.right - kNavigator.left) / kNavigatorButtons;
    for (int i = 0; i < kNavigatorButtons; ++i) {
        RECT button{kNavigator.left + i * width, kNavigator.top, kNavigator.left + (i + 1) * width,
                    kNavigator.bottom};
        DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
        // On the first head, browsing: first, prior, post and cancel are off.
        const auto glyph = ui::TNavigateBtn(i);
        const bool enabled =
            glyph != ui::TNavigateBtn::nbFirst && glyph != ui::TNavigateBtn::nbPrior &&
            glyph != ui::TNavigateBtn::nbPost && glyph != ui::TNavigateBtn::nbCancel;
        ui::DrawNavigatorGlyph(dc, glyph, button, enabled, scale);
    }
    RECT exit = kExitButton;
    DrawFrameControl(dc, &exit, DFC_BUTTON, DFCS_BUTTONPUSH);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, L"離開", -1, &exit, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // GDI cannot properly delete a font still selected into a DC, so the old one goes back before
    // EndPaint.
    SelectObject(dc, previous);
}

LRESULT CALLBACK BareDialog::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = BoundObject<BareDialog>(window, message, lparam);
    // Windows can send messages such as WM_GETMINMAXINFO before WM_NCCREATE, when no object is
    // bound yet.
    if (!self) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_ERASEBKGND:
            // Reports the erase as done, since Paint fills the background itself; erasing first
            // would flicker.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            self->Paint(dc);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_NCDESTROY:
            // The window's last message: clearing the handle keeps the destructor from destroying
            // it again.
            self->window_ = nullptr;
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace bench
