// What reaches a cell when text arrives the ways a clerk's input methods
// send it: a phrase as a burst of WM_CHAR or WM_IME_CHAR messages posted to
// the grid before its editor is open, a composition's result string, typed
// keys and a paste. Every character goes in, in order, up to the field's
// size in ANSI bytes (a double-byte character is never split), and a
// character the ANSI code page cannot hold (or holds only as a look-alike)
// is refused where it enters; the rest of the text goes in.
#include "tests/ui/grid/GridWindowFixture.h"
// After windows.h.
#include <imm.h>

#include "os/CodePage.h"

namespace velmora::test {
namespace {

enum class Delivery {
    PostedChars,     // WM_CHAR, one per character, posted to the grid
    PostedImeChars,  // WM_IME_CHAR, the same
    Composition,     // the input method's composition, then its result
    Typed,           // keys, one UTF-16 unit each
    Pasted,          // the clipboard, Ctrl+V in the open editor
};

struct Input {
    const char* name;
    Delivery how;
    int column;          // 0: LINE_NO (2 bytes), 1: LINE_NAME (100 bytes)
    bool editor_open;    // F2 first
    std::wstring text;   // what arrives
    std::wstring shown;  // what the cell holds afterwards
};

void PrintTo(const Input& input, std::ostream* out) {
    *out << input.name;
}

std::wstring Repeat(const std::wstring& text, int times) {
    std::wstring out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class CellInput : public GridWindow, public testing::WithParamInterface<Input> {
protected:
    // Composes `text` in the focused window's input context and completes
    // it; while it runs, the composition window must sit at the cell.
    void Compose(const std::wstring& text, const RECT& cell) {
        HWND focus = GetFocus();
        HIMC imc = ImmGetContext(focus);
        ASSERT_NE(imc, nullptr);
        ImmSetOpenStatus(imc, TRUE);
        std::wstring composed = text;
        ImmSetCompositionStringW(imc, SCS_SETSTR, composed.data(),
                                 DWORD(composed.size() * sizeof(wchar_t)), nullptr, 0);
        Settle();
        COMPOSITIONFORM form{};
        EXPECT_TRUE(ImmGetCompositionWindow(imc, &form));
        EXPECT_NE(form.dwStyle & (CFS_POINT | CFS_FORCE_POSITION), 0u);
        POINT at = form.ptCurrentPos;
        MapWindowPoints(focus, grid.Hwnd(), &at, 1);
        EXPECT_TRUE(PtInRect(&cell, at)) << "composition at " << at.x << "," << at.y;
        ImmNotifyIME(imc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        ImmReleaseContext(focus, imc);
        Settle();
    }
};

TEST_P(CellInput, GoesIntoTheCellInOrder) {
    const Input& in = GetParam();
    if (in.column == 1) Press(VK_TAB);
    if (in.editor_open) Press(VK_F2);
    switch (in.how) {
        case Delivery::PostedChars:
        case Delivery::PostedImeChars:
            for (wchar_t ch : in.text)
                PostMessageW(grid.Hwnd(), in.how == Delivery::PostedChars ? WM_CHAR : WM_IME_CHAR,
                             ch, 1);
            Settle();
            break;
        case Delivery::Composition:
            Compose(in.text, grid.CellRect(0, in.column));
            break;
        case Delivery::Typed:
            TypeUnicode(in.text, Settle);
            break;
        case Delivery::Pasted:
            PutOnClipboard(form.Hwnd(), in.text);
            Press('V', VK_CONTROL);
            break;
    }
    EXPECT_EQ(Text(grid.EditorHwnd()), in.shown);
    EXPECT_EQ(State(), 'E');
    Press(VK_UP);  // leaving the line posts it
    EXPECT_EQ(State(), 'B');
    EXPECT_EQ(os::AnsiToWide(lines->cds.RowText(0, in.column == 0 ? lines->no : lines->name)),
              in.shown);
}

const std::wstring kPhrase = L"測試中文輸入方法";  // 16 bytes

INSTANTIATE_TEST_SUITE_P(
    Bursts, CellInput,
    testing::Values(
        Input{"OneCjkCharIntoName", Delivery::PostedChars, 1, false, L"測", L"測"},
        Input{"TwoAsciiIntoName", Delivery::PostedImeChars, 1, false, L"ab", L"ab"},
        Input{"EightCjkIntoName", Delivery::PostedChars, 1, false, kPhrase, kPhrase},
        Input{"EightCjkImeCharsIntoName", Delivery::PostedImeChars, 1, false, kPhrase, kPhrase},
        Input{"EightAsciiIntoName", Delivery::PostedChars, 1, false, L"abcdefgh", L"abcdefgh"},
        Input{"TwoAsciiIntoNo", Delivery::PostedImeChars, 0, false, L"ab", L"ab"},
        Input{"EightAsciiStopAtTheNoSize", Delivery::PostedChars, 0, false, L"abcdefgh", L"ab"},
        Input{"CjkStopsAtTheNoSize", Delivery::PostedImeChars, 0, false, L"測試", L"測"},
        Input{"NoCjkCharSplit", Delivery::PostedChars, 0, false, L"a測b", L"ab"},
        Input{"LongPhraseStopsAtTheNameSize", Delivery::PostedImeChars, 1, false, Repeat(L"測", 60),
              Repeat(L"測", 50)},
        Input{"CompositionIntoTheGrid", Delivery::Composition, 1, false, kPhrase, kPhrase},
        Input{"CompositionIntoTheEditor", Delivery::Composition, 1, true, L"中文", L"中文"},
        Input{"CompositionStopsAtTheNoSize", Delivery::Composition, 0, false, L"中文", L"中"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Unstorable, CellInput,
    testing::Values(Input{"TypedEmoji", Delivery::Typed, 1, false, L"a\U0001F600b", L"ab"},
                    Input{"TypedExtensionB", Delivery::Typed, 1, false, L"a\U00020000b", L"ab"},
                    Input{"TypedKana", Delivery::Typed, 1, false, L"a\u3042b", L"ab"},
                    Input{"TypedHangul", Delivery::Typed, 1, false, L"a\uAC00b", L"ab"},
                    Input{"TypedBestFitLetter", Delivery::Typed, 1, false, L"a\u00DFb", L"ab"},
                    Input{"TypedFirstIntoTheNo", Delivery::Typed, 0, false, L"\U0001F600a", L"a"},
                    Input{"PostedImeChars", Delivery::PostedImeChars, 1, false,
                          L"\u4E2D\uAC00\u6587", L"中文"},
                    Input{"Pasted", Delivery::Pasted, 1, true,
                          L"a\U0001F600\U00020000\u3042\uAC00\u00DFb", L"ab"},
                    Input{"Composed", Delivery::Composition, 1, false, L"\u3042\u4E2D", L"中"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
