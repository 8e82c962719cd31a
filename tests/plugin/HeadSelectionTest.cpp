// The head a dialog opens on: the code Velmora.ini names, read with the
// profile reader's rules, found by an exact match or created (cut to the
// fields' sizes) and written at once; an empty code is refused at the post
// with the required-field message, shown before the dialog opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/plugin/HostTest.h"

namespace velmora::test {
namespace {

const std::string kZhong = "\xa4\xa4";  // 中 in code page 950
// A file that Notepad saved as "UTF-8 with BOM" begins with the mark.
const std::string kUtf8Mark = "\xef\xbb\xbf";
const std::string kTaipeiUtf8 = "\xe5\x8f\xb0\xe5\x8c\x97";  // 台北
const std::string kTaipeiBig5 = "\xa5\x78\xa5\x5f";

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string Settings(const std::string& entry) {
    return "[Head]\r\n" + entry + "\r\n";
}

class HeadSelectionBase : public VelmoraHostTest {
protected:
    HeadSelectionBase() {
        db.AddHead("A0", std::string("first"));
        db.AddLine("A0", "01", std::string("a0 line"));
        db.AddHead("B1", std::string("b one"));
        db.AddLine("B1", "01", std::string("b1 line"));
        db.AddHead("abc", std::string("lower"));
        db.AddLine("abc", "01", std::string("abc line"));
        db.AddLine("ORPH", "01", std::string("orphan"));  // lines without a head
    }

    static std::vector<std::string> HeadsWith(std::vector<std::string> added) {
        std::vector<std::string> heads{"A0=first", "B1=b one", "abc=lower"};
        heads.insert(heads.end(), added.begin(), added.end());
        std::sort(heads.begin(), heads.end());
        return heads;
    }

    host::ShowDlgOutcome RunAndExit() { return Run({WaitForDialog(), ClickExitButton()}); }
    // RunAndExit() past a message box shown before the dialog opens: keeps
    // the box's text in `text` and answers it with OK.
    host::ShowDlgOutcome RunPastMessageBox(std::string& text) {
        return Run({WaitFor([] { return MessageBoxWindow() != nullptr; }), Do([&text] {
                        text = MessageBoxAnsiText(MessageBoxWindow());
                        Tap(VK_RETURN);
                    }),
                    WaitForDialog(), ClickExitButton()});
    }
};

struct Selection {
    const char* name;
    std::string settings;              // Velmora.ini
    std::vector<std::string> created;  // heads written by the run
    std::string cur_id;                // GetCurID after the exit button
};

void PrintTo(const Selection& s, std::ostream* out) {
    *out << s.name;
}

class HeadSelection : public HeadSelectionBase, public testing::WithParamInterface<Selection> {};

TEST_P(HeadSelection, OpensOnTheNamedHeadOrCreatesIt) {
    const Selection& s = GetParam();
    const auto lines = Lines();
    files.WriteSettings(s.settings);
    auto outcome = RunAndExit();
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(outcome.value, 0);
    EXPECT_EQ(Heads(), HeadsWith(s.created));
    EXPECT_EQ(velmora->CurID(), s.cur_id);
    EXPECT_EQ(Lines(), lines) << "the start-up step writes no line";
}

const std::string kLong60 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567";

INSTANTIATE_TEST_SUITE_P(
    Settings, HeadSelection,
    testing::Values(Selection{"ExistingHead", Settings("Prod_id=B1"), {}, "B1"},
                    Selection{"CaseDiffers", Settings("Prod_id=ABC"), {"ABC=ABC"}, ""},
                    Selection{"BlanksAround", Settings("Prod_id =   B1   "), {}, "B1"},
                    Selection{"DoubleQuotes", Settings("Prod_id=\"B1\""), {}, "B1"},
                    Selection{"SingleQuotes", Settings("Prod_id='B1'"), {}, "B1"},
                    Selection{"NamesInOtherCase", "[HEAD]\r\nPROD_ID=B1\r\n", {}, "B1"},
                    Selection{"OtherSectionsAround",
                              "[Other]\r\nProd_id=A0\r\n[Head]\r\nName=x\r\nProd_id=B1\r\n",
                              {},
                              "B1"},
                    Selection{"QuoteCharactersStayAValue",
                              Settings("Prod_id=O'Br\"ien"),
                              {"O'Br\"ien=O'Br\"ien"},
                              ""},
                    Selection{"LongCode",
                              Settings("Prod_id=" + kLong60),
                              {kLong60.substr(0, 20) + "=" + kLong60.substr(0, 50)},
                              ""},
                    Selection{"LongBig5Code",
                              Settings("Prod_id=" + Repeat(kZhong, 26)),
                              {Repeat(kZhong, 10) + "=" + Repeat(kZhong, 25)},
                              ""},
                    Selection{"Big5CodeNeverSplit",
                              Settings("Prod_id=a" + Repeat(kZhong, 30)),
                              {"a" + Repeat(kZhong, 9) + "=a" + Repeat(kZhong, 24)},
                              ""},
                    // Read as UTF-8 and converted: also with the mark in front of
                    // the section's name, where it would hide the section.
                    Selection{"MarkedUtf8",
                              kUtf8Mark + Settings("Prod_id=" + kTaipeiUtf8),
                              {kTaipeiBig5 + "=" + kTaipeiBig5},
                              ""},
                    Selection{"MarkedUtf8BeforeAComment",
                              kUtf8Mark + "; " + kTaipeiUtf8 + "\r\n" + Settings("Prod_id=B1"),
                              {},
                              "B1"},
                    // A head created at start-up shows the lines that name it.
                    Selection{"OrphanLines", Settings("Prod_id=ORPH"), {"ORPH=ORPH"}, "ORPH"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadSelectionBase, AnEmptyHeadTableGetsTheNamedHead) {
    db.Execute("delete from VELMORA_M");
    files.SetHead("NEW");
    auto outcome = RunAndExit();
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(Heads(), std::vector<std::string>{"NEW=NEW"});
}

// The second dialog creates the same cut code again; the database refuses
// it, and the refusal is reported (a write is never lost unseen) before the
// dialog opens.
TEST_F(HeadSelectionBase, ARepeatedLongCodeIsRefusedByTheDatabaseAndReported) {
    files.SetHead(kLong60);
    RunAndExit();
    const auto heads = Heads();
    EXPECT_EQ(heads, HeadsWith({kLong60.substr(0, 20) + "=" + kLong60.substr(0, 50)}));
    std::string text;
    auto outcome = RunPastMessageBox(text);
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_NE(text.find("PRIMARY"), std::string::npos) << text;
    EXPECT_EQ(Heads(), heads);
}

// A marked UTF-8 file whose code code page 950 cannot hold (Hangul here):
// refused with a message before the dialog opens, never stored as '?'.
TEST_F(HeadSelectionBase, AMarkedUtf8CodeTheCodePageCannotHoldIsRefused) {
    files.WriteSettings(kUtf8Mark + Settings("Prod_id=A\xed\x95\x9c"));  // A한
    std::string text;
    auto outcome = RunPastMessageBox(text);
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_NE(text.find("Velmora.ini"), std::string::npos) << text;
    EXPECT_NE(text.find("Prod_id"), std::string::npos) << text;
    EXPECT_NE(text.find("950"), std::string::npos) << text;
    EXPECT_EQ(Heads(), HeadsWith({})) << "nothing stored";
    EXPECT_EQ(velmora->CurID(), "A0") << "the dialog ran on the first head";
}

// The database refuses the new head (its cut code is stored already): the
// refusal is shown and the line grid still shows the lines of that code,
// which a delete from the grid reaches.
TEST_F(HeadSelectionBase, ARefusedNewHeadStillShowsItsLines) {
    const std::string cut = kLong60.substr(0, 20);
    db.AddHead(cut, std::string("stored"));
    db.AddLine(cut, "01", std::string("its line"));
    files.SetHead(kLong60);
    bool asked = false;
    auto outcome = Run({WaitFor([] { return MessageBoxWindow() != nullptr; }),
                        Do([] { Tap(VK_RETURN); }), WaitForDialog(),
                        Do([] { Tap(VK_DELETE, VK_CONTROL); }), Do([&] {
                            asked = ConfirmBoxWindow() != nullptr;
                            if (asked) Tap(VK_RETURN);
                        }),
                        WaitFor([] { return ConfirmBoxWindow() == nullptr; }), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_TRUE(asked) << "the line grid holds the head's line";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A0:01:a0 line", "B1:01:b1 line",
                                                 "ORPH:01:orphan", "abc:01:abc line"}));
}

// No code: the post of the empty head is refused, shown before the dialog.
struct NoCode {
    const char* name;
    const char* settings;  // nullptr: no Velmora.ini at all
};

void PrintTo(const NoCode& c, std::ostream* out) {
    *out << c.name;
}

class EmptyCode : public HeadSelectionBase, public testing::WithParamInterface<NoCode> {};

TEST_P(EmptyCode, ShowsTheRequiredFieldMessageThenOpensTheDialog) {
    if (GetParam().settings)
        files.WriteSettings(GetParam().settings);
    else
        files.RemoveSettings();
    const auto lines = Lines();
    std::string text;
    std::wstring title;
    bool dialog_hidden = false;
    auto outcome = Run({WaitFor([] { return MessageBoxWindow() != nullptr; }), Do([&] {
                            HWND box = MessageBoxWindow();
                            text = MessageBoxAnsiText(box);
                            title = Text(box);
                            dialog_hidden = Dialog() == nullptr;
                            Tap(VK_RETURN);  // OK
                        }),
                        WaitForDialog(), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(text, "Field '\xa5\x4e\xb8\xb9' must have a value.");
    EXPECT_EQ(title, L"plugin_run_tests") << "the host executable's name";
    EXPECT_TRUE(dialog_hidden) << "shown before the dialog";
    EXPECT_EQ(Heads(), HeadsWith({}));
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(velmora->CurID(), "");
}

INSTANTIATE_TEST_SUITE_P(Settings, EmptyCode,
                         testing::Values(NoCode{"NoFile", nullptr},
                                         NoCode{"NoSection", "[Other]\r\nProd_id=B1\r\n"},
                                         NoCode{"NoKey", "[Head]\r\nProd=B1\r\n"},
                                         NoCode{"EmptyValue", "[Head]\r\nProd_id=\r\n"},
                                         NoCode{"OnlyBlanks", "[Head]\r\nProd_id=    \r\n"},
                                         NoCode{"EmptyQuotes", "[Head]\r\nProd_id=\"\"\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
