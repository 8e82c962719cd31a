/*
 * Runs a grid's in-place EDIT control so that its text keeps to a byte limit counted in the ANSI
 * code page, not in characters. Key presses and characters go to the grid first. Those it leaves
 * alone are checked against the limit, and the grid must agree before the text changes. Pasting is
 * done by hand, so that a long clip is cut to fit instead of refused.
 */
#include "ui/CellEditor.h"

#include <vector>

#include "base/Exception.h"
#include "os/CodePage.h"
#include "ui/DBGrid.h"

namespace ui {

void TCellEditor::Create(HWND parent, HFONT font) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL | ES_LEFT, 0, 0, 0, 0,
                                parent, nullptr, ModuleInstance(), nullptr);
    if (!edit) throw Exception("Cannot create a window");
    Subclass(edit);
    // The font goes in before the margins, because an edit control works out its margins again
    // when its font changes.
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
}

std::string TCellEditor::AnsiText() const {
    return os::WideToAnsi(WindowText(Hwnd()));
}

void TCellEditor::SetAnsiText(const std::string& text) {
    updating_ = true;
    SetWindowTextW(Hwnd(), os::AnsiToWide(text).c_str());
    updating_ = false;
    SendMessageW(Hwnd(), EM_SETSEL, 0, -1);
}

// Builds the would-be text on a copy, so the control is untouched. An empty `insert` gives the
// bytes that stay once the selection is gone.
size_t TCellEditor::BytesWith(std::wstring_view insert) const {
    std::wstring text = WindowText(Hwnd());
    DWORD start = 0, end = 0;
    SendMessageW(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    text.replace(start, end - start, insert);
    return os::WideToAnsi(text).size();
}

// Goes straight to DefaultProc, so a character the grid handed over is not offered to the grid
// again by OnMessage.
void TCellEditor::Type(wchar_t ch) {
    if (Accepts(ch)) DefaultProc(WM_CHAR, ch, 0);
}

bool TCellEditor::Accepts(wchar_t ch) {
    if (ch < L' ' && ch != L'\b') return true;  // Ctrl+C and the like
    const wchar_t typed[2] = {ch, 0};
    // Under Big5, with a limit of 4 and "abc" in the box, a double-byte character would make 5
    // bytes and is refused with a beep. Backspace skips this check but still asks the grid.
    if (ch != L'\b' && limit_ > 0 && BytesWith(typed) > limit_) {
        MessageBeep(0);
        return false;
    }
    return grid_.EditorAboutToChange();
}

void TCellEditor::Paste() {
    if (!OpenClipboard(Hwnd())) return;
    std::wstring clip;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            clip = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    clip = clip.substr(0, clip.find_first_of(L"\r\n"));  // one line only
    size_t used = BytesWith(L"");
    // The grid is asked last, so a paste that would insert nothing does not set off a change.
    if (clip.empty() || used >= limit_ || !grid_.EditorAboutToChange()) return;
    // With a limit of 10 and "cd" selected in "abcdef", 4 bytes stay and 6 are left for the clip.
    std::string fit(os::TruncateAnsi(os::WideToAnsi(clip), limit_ - used));
    SendMessageW(Hwnd(), EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>(os::AnsiToWide(fit).c_str()));
}

LRESULT TCellEditor::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_KEYDOWN:
            if (grid_.EditorKeyDown(UINT(wparam))) return 0;
            // The control deletes on the key press itself, with no WM_CHAR to pass through
            // Accepts, so the grid is asked here.
            if (wparam == VK_DELETE && !grid_.EditorAboutToChange()) return 0;
            break;
        case WM_CHAR: {
            wchar_t ch = wchar_t(wparam);
            if (grid_.EditorChar(ch) || !Accepts(ch)) return 0;
            return DefaultProc(WM_CHAR, ch, lparam);
        }
        case WM_PASTE:
            Paste();
            return 0;
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
            if (!grid_.EditorAboutToChange()) return 0;
            break;
        case WM_KILLFOCUS:
            grid_.FocusLost(reinterpret_cast<HWND>(wparam));
            break;
    }
    return DefaultProc(msg, wparam, lparam);
}

}  // namespace ui
