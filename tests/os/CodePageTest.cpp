// Cutting text to a byte size and telling which characters a code page
// stores, given the code page: the users' systems run code page 950
// (Big5), and a system set to "use Unicode UTF-8" runs 65001. Wine keeps
// 950 under zh_TW.UTF-8 whatever the registry says, so the rules are asked
// with the code page given; the system's own (AnsiHolds, TruncateAnsi)
// goes through the same rules with GetACP's.
#include <gtest/gtest.h>

#include <string>

#include "os/CodePage.h"

namespace {

constexpr unsigned kBig5 = 950;
constexpr unsigned kUtf8 = os::kUtf8CodePage;

struct Cut {
    const char* name;
    unsigned code_page;
    std::string text;
    size_t max_bytes;
    std::string kept;
};

void PrintTo(const Cut& cut, std::ostream* out) {
    *out << cut.name;
}

class TruncateText : public testing::TestWithParam<Cut> {};

TEST_P(TruncateText, KeepsWholeCharactersOfTheCodePage) {
    const Cut& c = GetParam();
    EXPECT_EQ(std::string(os::TruncateText(c.code_page, c.text, c.max_bytes)), c.kept);
}

// "側賣" in Big5 is B0 BC BD E6; in UTF-8 E5 81 B4 E8 B3 A3. "😀" is
// F0 9F 98 80 in UTF-8; "é" C3 A9.
INSTANTIATE_TEST_SUITE_P(
    CodePages, TruncateText,
    testing::Values(Cut{"Big5Fits", kBig5, "\xB0\xBC\xBD\xE6", 4, "\xB0\xBC\xBD\xE6"},
                    Cut{"Big5CutBeforeALeadByte", kBig5, "a\xB0\xBC", 2, "a"},
                    Cut{"Big5TrailByteIsABackslash", kBig5,
                        "\xB3\x5C"
                        "b",
                        2, "\xB3\x5C"},
                    Cut{"Utf8Fits", kUtf8, "\xE5\x81\xB4\xE8\xB3\xA3", 6,
                        "\xE5\x81\xB4\xE8\xB3\xA3"},
                    Cut{"Utf8ThreeByteCharacterCutAfterOne", kUtf8, "\xE5\x81\xB4\xE8\xB3\xA3", 4,
                        "\xE5\x81\xB4"},
                    Cut{"Utf8ThreeByteCharacterCutAfterTwo", kUtf8, "\xE5\x81\xB4\xE8\xB3\xA3", 5,
                        "\xE5\x81\xB4"},
                    Cut{"Utf8TwoByteCharacter", kUtf8, "a\xC3\xA9", 2, "a"},
                    Cut{"Utf8FourByteCharacter", kUtf8, "ab\xF0\x9F\x98\x80", 5, "ab"},
                    Cut{"Utf8BytesThatWouldBeABig5Pair", kUtf8,
                        "a\xC3\xA9"
                        "b",
                        3, "a\xC3\xA9"},
                    Cut{"Utf8AsciiAtTheEnd", kUtf8,
                        "\xC3\xA9"
                        "abc",
                        4,
                        "\xC3\xA9"
                        "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifdef _WIN32
struct Holding {
    const char* name;
    unsigned code_page;
    std::wstring text;
    bool held;
};

void PrintTo(const Holding& holding, std::ostream* out) {
    *out << holding.name;
}

class CodePageHolds : public testing::TestWithParam<Holding> {};

TEST_P(CodePageHolds, TellsWhichCharactersReadBackUnchanged) {
    const Holding& c = GetParam();
    EXPECT_EQ(os::CodePageHolds(c.code_page, c.text), c.held);
}

INSTANTIATE_TEST_SUITE_P(CodePages, CodePageHolds,
                         testing::Values(Holding{"Big5Chinese", kBig5, L"\u5074\u8CE3", true},
                                         Holding{"Big5Ascii", kBig5, L"abc", true},
                                         Holding{"Big5NoSharpS", kBig5, L"\u00DF", false},
                                         Holding{"Big5NoHangul", kBig5, L"\uD55C", false},
                                         Holding{"Big5NoEmoji", kBig5, L"\U0001F600", false},
                                         Holding{"Utf8Chinese", kUtf8, L"\u5074\u8CE3", true},
                                         Holding{"Utf8SharpS", kUtf8, L"\u00DF", true},
                                         Holding{"Utf8Hangul", kUtf8, L"\uD55C", true},
                                         Holding{"Utf8Emoji", kUtf8, L"\U0001F600", true},
                                         Holding{"Utf8NoLoneSurrogate", kUtf8,
                                                 std::wstring(1, wchar_t(0xD83D)), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Typed one UTF-16 unit at a time: a surrogate half as the pairs it is
// part of.
TEST(CodePageHoldsUnit, TakesASurrogateHalfAsItsPairs) {
    struct Unit {
        const char* name;
        unsigned code_page;
        wchar_t unit;
        bool held;
    };
    for (const Unit& c : {Unit{"Big5Chinese", kBig5, L'\u5074', true},
                          Unit{"Big5NoSharpS", kBig5, L'\u00DF', false},
                          Unit{"Big5NoHighHalf", kBig5, wchar_t(0xD83D), false},
                          Unit{"Big5NoLowHalf", kBig5, wchar_t(0xDE00), false},
                          Unit{"Utf8SharpS", kUtf8, L'\u00DF', true},
                          Unit{"Utf8HighHalf", kUtf8, wchar_t(0xD83D), true},
                          Unit{"Utf8LowHalf", kUtf8, wchar_t(0xDE00), true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::CodePageHoldsUnit(c.code_page, c.unit), c.held);
    }
}

// The system's own code page goes through the same rules (950 here).
TEST(AnsiCodePage, IsTheSystemsAndItsRulesAreTheGivenOnes) {
    EXPECT_EQ(os::AnsiCodePage(), 950u);
    EXPECT_TRUE(os::AnsiHolds(L"\u5074"));
    EXPECT_FALSE(os::AnsiHolds(L"\u00DF"));
    EXPECT_FALSE(os::AnsiHoldsUnit(wchar_t(0xD83D)));
    EXPECT_EQ(os::TruncateAnsi("a\xB0\xBC", 2), "a");
}
#endif

}  // namespace
