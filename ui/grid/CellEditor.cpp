#include "ui/grid/CellEditor.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/FlagScope.h"
#include "os/CodePage.h"
#include "ui/framework/Clipboard.h"
#include "ui/framework/ImeInput.h"
#include "ui/grid/DBGrid.h"

namespace ui {
namespace {

bool IsHighSurrogate(wchar_t ch) {
    return ch >= 0xD800 && ch <= 0xDBFF;
}
bool IsLowSurrogate(wchar_t ch) {
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// `text` without the characters the ANSI code page cannot hold (a
// surrogate pair taken as one character).
std::wstring StorablePart(std::wstring_view text) {
    std::wstring kept;
    for (size_t i = 0; i < text.size();) {
        const size_t n = IsHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
        if (os::AnsiHolds(text.substr(i, n))) kept.append(text.substr(i, n));
        i += n;
    }
    return kept;
}

}  // namespace

void TCellEditor::SetFont(HFONT font, const Scale& scale) {
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const int margin = scale(1);
    SendMessageW(Hwnd(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
}

void TCellEditor::Create(HWND parent, HFONT font, const Scale& scale) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL | ES_LEFT, 0, 0, 0, 0,
                                parent, nullptr, ModuleInstance(), nullptr);
    if (!edit) throw Exception("Cannot create a window");
    Subclass(edit);
    SetFont(font, scale);
}

std::string TCellEditor::AnsiText() const {
    return os::WideToAnsi(WindowText(Hwnd()));
}

void TCellEditor::SetAnsiText(const std::string& text) {
    const std::wstring wide = os::AnsiToWide(text);
    {
        base::FlagScope updating(updating_);
        SetWindowTextW(Hwnd(), wide.c_str());
    }
    SelectAllFromStart();
}

// The edit control keeps the scroll position it had when the caret last
// moved, at whatever size it had then; the caret at the start first brings
// the first character back to the left edge.
void TCellEditor::SelectAllFromStart() {
    SendMessageW(Hwnd(), EM_SETSEL, 0, 0);
    SendMessageW(Hwnd(), EM_SCROLLCARET, 0, 0);
    SendMessageW(Hwnd(), EM_SETSEL, 0, -1);
    SendMessageW(Hwnd(), EM_SCROLLCARET, 0, 0);
}

std::string TCellEditor::TakeChangedText() {
    const std::wstring wide = WindowText(Hwnd());
    const std::wstring kept = StorablePart(wide);
    std::string text = os::WideToAnsi(kept);
    if (kept.size() == wide.size() && (limit_ == 0 || text.size() <= limit_)) return text;
    MessageBeep(0);
    if (limit_ > 0) text = std::string(os::TruncateAnsi(text, limit_));
    const std::wstring shown = os::AnsiToWide(text);
    {
        base::FlagScope updating(updating_);
        SetWindowTextW(Hwnd(), shown.c_str());
    }
    SendMessageW(Hwnd(), EM_SETSEL, -1, -1);
    return text;
}

bool TCellEditor::Storable(wchar_t ch) {
    if (os::AnsiHoldsUnit(ch)) return true;
    // The second half of a pair follows its first, which beeped already.
    if (!IsLowSurrogate(ch)) MessageBeep(0);
    return false;
}

size_t TCellEditor::BytesWith(std::wstring_view insert) const {
    std::wstring text = WindowText(Hwnd());
    DWORD start = 0, end = 0;
    SendMessageW(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    text.replace(start, end - start, insert);
    return os::WideToAnsi(text).size();
}

void TCellEditor::Type(wchar_t ch) {
    if (Accepts(ch)) DefaultProc(WM_CHAR, ch, 0);
}

void TCellEditor::TypeOwn(wchar_t ch, LPARAM lparam) {
    if (owner_.EditorChar(ch) || !Accepts(ch)) return;
    DefaultProc(WM_CHAR, ch, lparam);
}

bool TCellEditor::Accepts(wchar_t ch) {
    if (ch < L' ' && ch != L'\b') return true;  // Ctrl+C and the like
    if (ch != L'\b' && !Storable(ch)) return false;
    // A pair's second half goes in only after its first, which was counted
    // as the whole pair (a stand-in second half makes it one).
    if (IsLowSurrogate(ch)) return FollowsHighSurrogate();
    const wchar_t typed[3] = {ch, IsHighSurrogate(ch) ? wchar_t(0xDC00) : L'\0', L'\0'};
    if (ch != L'\b' && limit_ > 0 && BytesWith(typed) > limit_) {
        MessageBeep(0);
        return false;
    }
    return owner_.EditorAboutToChange();
}

bool TCellEditor::FollowsHighSurrogate() const {
    const std::wstring text = WindowText(Hwnd());
    DWORD start = 0;
    SendMessageW(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return start > 0 && start <= text.size() && IsHighSurrogate(text[start - 1]);
}

// One line of the clipboard goes in, its storable characters, as far as
// the field has room. A paste that lost any text beeps as a refused key
// does; the line break that ends a copied line is no loss.
void TCellEditor::Paste() {
    const std::wstring clip = ClipboardText(Hwnd());
    const size_t line_end = std::min(clip.find_first_of(L"\r\n"), clip.size());
    const std::wstring line = clip.substr(0, line_end);
    const std::wstring kept = StorablePart(line);
    const std::string storable = os::WideToAnsi(kept);
    const size_t used = BytesWith(L"");
    const size_t room = limit_ == 0 ? storable.size() : limit_ > used ? limit_ - used : 0;
    const std::string fit(os::TruncateAnsi(storable, room));
    const bool more_lines = clip.find_first_not_of(L"\r\n", line_end) != std::wstring::npos;
    if (more_lines || kept.size() != line.size() || fit.size() < storable.size()) MessageBeep(0);
    if (fit.empty() || !owner_.EditorAboutToChange()) return;
    SendMessageW(Hwnd(), EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>(os::AnsiToWide(fit).c_str()));
}

// The edit control would write a composition into its text itself, round
// the filter; here the input method shows it in its own window at the
// caret, and the committed phrase is typed character by character.
bool TCellEditor::ImeMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    switch (msg) {
        case WM_IME_CHAR:
            TypeOwn(wchar_t(wparam), 1);
            result = 0;
            return true;
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_COMPOSITION:
        case WM_IME_ENDCOMPOSITION: {
            ImeContext ime(Hwnd());
            for (wchar_t ch : ime.ResultString(msg, lparam)) TypeOwn(ch, 1);
            POINT caret{};
            GetCaretPos(&caret);
            ime.PlaceComposition(caret);
            if (msg == WM_IME_COMPOSITION && (lparam & GCS_RESULTSTR))
                result = 0;  // typed already: no WM_IME_CHAR for it
            else
                result = DefWindowProcW(Hwnd(), msg, wparam, lparam);
            return true;
        }
    }
    return false;
}

LRESULT TCellEditor::OnMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (LRESULT result = 0; ImeMessage(msg, wparam, lparam, result)) return result;
    switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_KEYDOWN:
            if (owner_.EditorKeyDown(UINT(wparam))) return 0;
            if (wparam == VK_DELETE && !owner_.EditorAboutToChange()) return 0;
            break;
        case WM_CHAR:
            TypeOwn(wchar_t(wparam), lparam);
            return 0;
        case WM_PASTE:
            Paste();
            return 0;
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
            if (!owner_.EditorAboutToChange()) return 0;
            break;
        case WM_SETFOCUS:
            owner_.EditorGotFocus();
            break;
        case WM_KILLFOCUS:
            owner_.EditorLostFocus(reinterpret_cast<HWND>(wparam));
            break;
    }
    return DefaultProc(msg, wparam, lparam);
}

}  // namespace ui
