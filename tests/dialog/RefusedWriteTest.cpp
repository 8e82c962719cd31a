// A write the database refuses, in the dialog as a clerk meets it, with a
// second connection as the other clerk: the refusal is shown once, the line
// stays open as typed (posting again retries it, Esc gives it back as
// stored), a line another clerk changed or removed is read again, and no
// other line is ever held up by a refusal. Identical lines, which two clerks
// adding the same line make, are changed and deleted one at a time. Checked
// in the database and in GetCurID.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/plugin/HostTest.h"

namespace velmora::test {
namespace {

using Texts = std::vector<std::string>;

const char kChanged[] = "Record not found or changed by another user.";

class RefusedWrite : public VelmoraHostTest {
protected:
    RefusedWrite() {
        // A narrower text column than the field, and a rule on the text.
        db.Execute("drop table VELMORA_S");
        db.Execute(
            "create table VELMORA_S (HEAD_NO varchar(20) not null, LINE_NO varchar(2) not null,"
            " LINE_NAME varchar(8) check (LINE_NAME is distinct from 'bad'))");
        db.AddHead("H", std::string("the head"));
        files.SetHead("H");
        db.AddLine("H", "01", std::string("one"));
        db.AddLine("H", "02", std::string("two"));
        db.AddLine("H", "03", std::string("three"));
    }

    // Waits for the error display, keeps its text in `shown` and presses OK.
    std::vector<Step> Acknowledge(std::vector<std::string>& shown) {
        return {WaitFor([] { return MessageBoxWindow() != nullptr; }), Do([&shown] {
                    shown.push_back(MessageBoxAnsiText(MessageBoxWindow()));
                    Tap(VK_RETURN);
                }),
                WaitFor([] { return MessageBoxWindow() == nullptr; })};
    }
    // The dialog is open with the focus in the line grid and no message.
    Step Quiet(Texts stored) {
        return Do([this, stored] {
            EXPECT_EQ(MessageBoxWindow(), nullptr) << MessageBoxAnsiText(MessageBoxWindow());
            EXPECT_TRUE(Dialog() && FocusInLineGrid(Dialog()));
            EXPECT_EQ(Lines(), stored);
        });
    }
};

Step Keys(const char* text) {
    return Do([text] { TypeKeys(text); });
}
Step Key(BYTE vk, BYTE modifier = 0) {
    return Do([vk, modifier] { Tap(vk, modifier); });
}
// Ctrl+Delete on the current line, answered OK.
std::vector<Step> DeleteLine() {
    return {Key(VK_DELETE, VK_CONTROL), WaitFor([] { return ConfirmBoxWindow() != nullptr; }),
            Key(VK_RETURN), WaitFor([] { return ConfirmBoxWindow() == nullptr; })};
}

struct RefusalCase {
    const char* name;
    const char* typed;      // into the text of line 02, posted by Up
    const char* shown;      // a part of the text the user is shown
    const char* corrected;  // what the user types then, posted by Up
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedPost : public RefusedWrite, public testing::WithParamInterface<RefusalCase> {};

// Refused, shown, refused again when the user leaves the line, discarded
// with Esc; then another line is written; then refused again and corrected.
TEST_P(RefusedPost, StaysOpenAsTypedAndHoldsUpNoOtherLine) {
    const RefusalCase& c = GetParam();
    const Texts stored = Lines();
    Texts withOther = stored;
    withOther[0] = "H:01:uno";
    std::vector<std::string> shown;

    std::vector<Step> steps{WaitForDialog(), Key(VK_DOWN), Key(VK_TAB), Keys(c.typed), Key(VK_UP)};
    Append(steps, Acknowledge(shown));
    steps.push_back(Quiet(stored));
    steps.push_back(Key(VK_UP));  // leaving the open line posts it again
    Append(steps, Acknowledge(shown));
    Append(steps, {Key(VK_ESCAPE), Key(VK_UP), Quiet(stored),  // back as stored, left
                   Keys("uno"), Key(VK_DOWN), Quiet(withOther), Keys(c.typed), Key(VK_UP)});
    Append(steps, Acknowledge(shown));
    Append(steps, {Keys(c.corrected), Key(VK_UP)});
    Texts expected = withOther;
    expected[1] = std::string("H:02:") + c.corrected;
    std::sort(expected.begin(), expected.end());
    Append(steps, {Quiet(expected), ClickExitButton()});

    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    ASSERT_EQ(shown.size(), 3u);
    for (const std::string& text : shown) EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(velmora->CurID(), "H");
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedPost,
                         testing::Values(RefusalCase{"CheckConstraint", "bad", "CHECK", "good"},
                                         RefusalCase{"TextTooLongForTheColumn", "too long!",
                                                     "truncation", "short"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OtherClerkCase {
    const char* name;
    const char* other;  // what the other clerk does once the dialog shows the lines
    bool deleting;      // line 02 deleted rather than changed
    Texts shown;        // what the database holds, and the grid shows, after it
};

void PrintTo(const OtherClerkCase& c, std::ostream* out) {
    *out << c.name;
}

class OtherClerk : public RefusedWrite, public testing::WithParamInterface<OtherClerkCase> {};

// The other clerk's change wins: the user is told, the line is read again,
// and what the user writes next (the same line again, another line) is
// written.
TEST_P(OtherClerk, ChangedTheLineFirst) {
    const OtherClerkCase& c = GetParam();
    std::vector<std::string> shown;
    std::vector<Step> steps{WaitForDialog(), Do([&] { db.Execute(c.other); }), Key(VK_DOWN)};
    if (c.deleting) {
        Append(steps, DeleteLine());
    } else {
        Append(steps, {Key(VK_TAB), Keys("mine"), Key(VK_UP)});
    }
    Append(steps, Acknowledge(shown));
    steps.push_back(Quiet(c.shown));
    // The cursor stays on the row: the line read again, or the one after a
    // line that is gone. Line 01 then gets a new text, and the line below.
    Texts expected = c.shown;
    expected[0] = "H:01:uno";
    expected[1] = expected[1].substr(0, 5) + "mine";
    Append(steps, {Key(VK_UP), Key(VK_HOME), Key(VK_TAB), Keys("uno"), Key(VK_DOWN), Keys("mine"),
                   Key(VK_UP), Quiet(expected), ClickExitButton()});

    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(shown, std::vector<std::string>{kChanged});
    EXPECT_EQ(Lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherClerk,
    testing::Values(OtherClerkCase{"ChangeOfAChangedLine",
                                   "update VELMORA_S set LINE_NAME = 'theirs' where LINE_NO = '02'",
                                   false,
                                   {"H:01:one", "H:02:theirs", "H:03:three"}},
                    OtherClerkCase{"ChangeOfARemovedLine",
                                   "delete from VELMORA_S where LINE_NO = '02'",
                                   false,
                                   {"H:01:one", "H:03:three"}},
                    OtherClerkCase{"DeleteOfAChangedLine",
                                   "update VELMORA_S set LINE_NAME = 'theirs' where LINE_NO = '02'",
                                   true,
                                   {"H:01:one", "H:02:theirs", "H:03:three"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused delete leaves the line where it was, as stored; the next
// delete is made.
TEST_F(RefusedWrite, ARefusedDeleteLeavesTheLineAsStored) {
    db.Execute("create exception LINE_KEPT 'this line is kept'");
    db.Execute(
        "create trigger LINES_KEPT for VELMORA_S before delete as begin"
        " if (old.LINE_NAME = 'two') then exception LINE_KEPT; end");
    const Texts stored = Lines();
    std::vector<std::string> shown;
    std::vector<Step> steps{WaitForDialog(), Key(VK_DOWN)};
    Append(steps, DeleteLine());
    Append(steps, Acknowledge(shown));
    steps.push_back(Quiet(stored));
    steps.push_back(Key(VK_DOWN));  // line 03
    Append(steps, DeleteLine());
    steps.push_back(Quiet({"H:01:one", "H:02:two"}));
    steps.push_back(ClickExitButton());
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("this line is kept"), std::string::npos) << shown[0];
}

// Line 02 three times, as clerks adding the same line leave it: one of them
// is changed, then one of the other two deleted, each written at once and
// without a word.
TEST_F(RefusedWrite, IdenticalLinesAreChangedAndDeletedOneAtATime) {
    db.AddLine("H", "02", std::string("two"));
    db.AddLine("H", "02", std::string("two"));
    // The grid shows the lines as read: 01, 02, 03, then the two added.
    std::vector<Step> steps{
        WaitForDialog(), Key(VK_DOWN),
        Key(VK_DOWN),    Key(VK_DOWN),
        Key(VK_TAB),     Keys("single"),
        Key(VK_UP),      Quiet({"H:01:one", "H:02:single", "H:02:two", "H:02:two", "H:03:three"}),
        Key(VK_DOWN),    Key(VK_DOWN)};
    Append(steps, DeleteLine());
    Append(steps,
           {Quiet({"H:01:one", "H:02:single", "H:02:two", "H:03:three"}), ClickExitButton()});
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(Lines(), (Texts{"H:01:one", "H:02:single", "H:02:two", "H:03:three"}));
}

// A new line the database refuses is open when the dialog closes: it was
// never written, so it does not count for GetCurID.
TEST_F(RefusedWrite, ARefusedNewLineOpenAtCloseIsNotCounted) {
    files.SetHead("NEW");
    std::vector<std::string> shown;
    std::vector<Step> steps{WaitForDialog(), Keys("01"), Key(VK_TAB), Keys("bad"), Key(VK_RETURN)};
    Append(steps, Acknowledge(shown));
    Append(steps, {Quiet(Texts{"H:01:one", "H:02:two", "H:03:three"}), ClickExitButton()});
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("CHECK"), std::string::npos) << shown[0];
    EXPECT_EQ(Heads(), (Texts{"H=the head", "NEW=NEW"}));
    EXPECT_EQ(velmora->CurID(), "");
}

// A read-only database refuses every write. A changed line stays open as
// typed (leaving it tries again) and Esc gives it back as stored; a new line
// of a head without lines is never written, so GetCurID names no head.
TEST_F(RefusedWrite, ReadOnlyDatabaseRefusesEveryWriteAndLosesNothingStored) {
    db.AddHead("E", std::string("empty"));
    const Texts stored = Lines();
    db.SetReadOnly(true);
    std::vector<std::string> shown;
    std::vector<Step> steps{WaitForDialog(), Key(VK_DOWN), Key(VK_TAB), Keys("mine"), Key(VK_UP)};
    Append(steps, Acknowledge(shown));
    Append(steps, {Quiet(stored), Key(VK_UP)});
    Append(steps, Acknowledge(shown));
    Append(steps, {Key(VK_ESCAPE), Key(VK_UP), Quiet(stored), ClickExitButton()});
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(velmora->CurID(), "H");

    files.SetHead("E");
    steps = {WaitForDialog(), Keys("01"), Key(VK_TAB), Keys("new"), Key(VK_RETURN)};
    Append(steps, Acknowledge(shown));
    Append(steps, {Quiet(stored), ClickExitButton()});
    outcome = Run(std::move(steps));
    db.SetReadOnly(false);
    EXPECT_FALSE(outcome.failed) << outcome.message;
    ASSERT_EQ(shown.size(), 3u);
    for (const std::string& text : shown)
        EXPECT_NE(text.find("read-only"), std::string::npos) << text;
    EXPECT_EQ(Lines(), stored);
    EXPECT_EQ(velmora->CurID(), "");
}

}  // namespace
}  // namespace velmora::test
