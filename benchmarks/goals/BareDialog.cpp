/*
 * Reads the heads and the first head's lines into two vectors, then shows them in a window with
 * two list views. The constructor goes straight through attaching, both reads and the windows,
 * which come last because the list views take their item counts from the vectors. The lists hold
 * no text of their own: when they paint a cell they ask their parent through a notification.
 * Procedure finds the object in the window's user data and lets CellText convert the stored ANSI
 * text to UTF-16.
 */
#include "benchmarks/goals/BareDialog.h"

#include <stdexcept>

namespace bench {
namespace {

constexpr wchar_t kClass[] = L"VelmoraBenchBareDialog";
constexpr int kClientWidth = 688, kClientHeight = 391;

// Makes an owned copy, needed because the view lasts only until the next row is fetched. A null
// column becomes an empty string.
std::string Text(const std::optional<std::string_view>& value) {
    return value ? std::string(*value) : std::string();
}

// A second dialog in the same process finds the class already there and returns early; registering
// the same name again would fail.
void RegisterOnce(WNDPROC procedure) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kClass, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClass;
    if (!RegisterClassExW(&wc)) throw std::runtime_error("cannot register the bare window class");
}

// LVS_OWNERDATA makes the list virtual: LVM_SETITEMCOUNT tells it how many rows there are, and the
// texts are asked for as cells are drawn.
HWND ListView(HWND parent, int x, int y, int width, int height, size_t rows, const wchar_t* first,
              int firstWidth, const wchar_t* second, int secondWidth) {
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, x, y, width,
                                height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!list) throw std::runtime_error("cannot create a list view");
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(first);
    column.cx = firstWidth;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    column.pszText = const_cast<wchar_t*>(second);
    column.cx = secondWidth;
    SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    SendMessageW(list, LVM_SETITEMCOUNT, rows, 0);
    return list;
}

}  // namespace

BareDialog::BareDialog(const isc::Client& client, const BareSource& source)
    : db_(BareAttach(client, source.database, source.user, source.password, source.role)) {
    BareSelect heads(client, "select * from VELMORA_M");
    heads.Read(db_, std::nullopt, [&](const BareSelect::Row& row) {
        heads_.push_back({Text(row[0]), Text(row[1])});
    });
    BareSelect lines(client, "select * from VELMORA_S where HEAD_NO = ?");
    // Without heads there is no heads_[0] to take a key from, so an empty string is passed
    // instead.
    lines.Read(db_, heads_.empty() ? std::string() : heads_[0][0], [&](const BareSelect::Row& row) {
        lines_.push_back({Text(row[1]), Text(row[2])});
    });
    CreateWindows();
}

// Destroying the top-level window destroys its two child list views too, so they need no call of
// their own.
BareDialog::~BareDialog() {
    if (window_) DestroyWindow(window_);
}

void BareDialog::CreateWindows() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterOnce(Procedure);
    // The rectangle starts as the client area and is grown by the borders and caption. Its left
    // and top become negative, so the window's size is the difference of the edges.
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    window_ = CreateWindowExW(0, kClass, L"Velmora bare", WS_OVERLAPPEDWINDOW, 100, 100,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (!window_) throw std::runtime_error("cannot create the bare window");
    // Where the dialog has its head grid and its line grid.
    head_list_ = ListView(window_, 18, 42, 214, 305, heads_.size(), L"代號", 80, L"說明", 130);
    line_list_ = ListView(window_, 245, 42, 424, 305, lines_.size(), L"序", 23, L"內容", 325);
    // Shown only after both list handles are stored, because CellText tells the lists apart by
    // comparing with head_list_.
    ShowWindow(window_, SW_SHOW);
}

void BareDialog::CellText(HWND list, NMLVDISPINFOW& info) {
    if (!(info.item.mask & LVIF_TEXT) || info.item.cchTextMax <= 0) return;
    const auto& rows = list == head_list_ ? heads_ : lines_;
    const auto row = static_cast<size_t>(info.item.iItem);
    const auto column = static_cast<size_t>(info.item.iSubItem);
    if (row >= rows.size() || column > 1) return;
    const std::string& text = rows[row][column];
    // One character of the buffer is kept back for the terminator. An empty text converts to 0
    // characters, which leaves just the terminator.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      info.item.pszText, info.item.cchTextMax - 1);
    info.item.pszText[n] = L'\0';
}

LRESULT CALLBACK BareDialog::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The creation parameter is the `this` given to CreateWindowExW. The message still goes on to
    // DefWindowProcW, whose result lets the creation continue. Messages that come before this one
    // find no object, hence the null test below.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<BareDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NOTIFY && self) {
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        if (header->code == LVN_GETDISPINFOW)
            self->CellText(header->hwndFrom, *reinterpret_cast<NMLVDISPINFOW*>(lparam));
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace bench
