// The cell editor beeps when it refuses input, as the clerk hears it: each
// bell counted on the display. A typed key the field has no room for
// beeps; so does a paste that lost any of its text (cut to the field's
// size, a second line, characters the code page cannot hold, no room
// left). A paste that went in whole is silent, and so is the line break
// that ends a copied line.
#include "tests/ui/grid/GridWindowFixture.h"
// After windows.h.
#include "tests/support/win32/BellCounter.h"

namespace velmora::test {
namespace {

struct Refusal {
    const char* name;
    int column;           // 0: LINE_NO (2 bytes), 1: LINE_NAME (100 bytes)
    const char* typed;    // typed into the open editor first
    std::wstring pasted;  // then pasted with Ctrl+V, unless empty
    std::wstring shown;   // what the editor holds afterwards
    int bells;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusalBeep : public GridWindow, public testing::WithParamInterface<Refusal> {
protected:
    // One listener for the cases: starting one takes a while.
    static void SetUpTestSuite() { listener = std::make_unique<BellCounter>(); }
    static void TearDownTestSuite() { listener.reset(); }

    static inline std::unique_ptr<BellCounter> listener;
    BellCounter& bells = *listener;
};

TEST_P(RefusalBeep, BeepsOnceForInputThatDoesNotGoInWhole) {
    const Refusal& r = GetParam();
    if (r.column == 1) Press(VK_TAB);
    Press(VK_F2);  // the editor opens with its text selected
    bells.RungSinceLastAsked();
    TypeKeys(r.typed);
    if (!r.pasted.empty()) {
        PutOnClipboard(form.Hwnd(), r.pasted);
        Press('V', VK_CONTROL);
    }
    EXPECT_EQ(Text(grid.EditorHwnd()), r.shown);
    EXPECT_EQ(bells.RungSinceLastAsked(), r.bells);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusalBeep,
    testing::Values(Refusal{"PasteThatFits", 1, "", L"abc", L"abc", 0},
                    Refusal{"PasteEndingInALineBreak", 1, "", L"ab\r\n", L"ab", 0},
                    Refusal{"PasteCutToTheSize", 0, "", L"abc", L"ab", 1},
                    Refusal{"PasteCutBeforeADoubleByteCharacter", 0, "", L"a\u4E2D", L"a", 1},
                    Refusal{"PasteOfTwoLines", 1, "", L"ab\r\ncd", L"ab", 1},
                    Refusal{"PasteOfCharactersTheCodePageLacks", 1, "", L"a\u3042b", L"ab", 1},
                    Refusal{"PasteWithNoRoomLeft", 0, "12", L"3", L"12", 1},
                    Refusal{"TypedBeyondTheSize", 0, "123", L"", L"12", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
