// The dialog when the database keeps it waiting or goes away, driven with
// real keys and clicks through Velmora.dll. A write that meets a line
// another user holds shows the wait box; its Cancel ends the write at once
// with a clear text, and the dialog goes on and writes at the next post. A
// server that is killed, or a database shut down, while the dialog is open:
// each try of a post says the connection is lost, quickly, and keeps the
// line open as typed; once the database is back, the next try writes it,
// which a second connection sees. A commit whose answer never arrives is
// settled from what the database holds before it could be written again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "os/CodePage.h"
#include "tests/plugin/HostTest.h"
#include "tests/support/FbServerInstance.h"
#include "tests/support/LockHolder.h"
#include "tests/support/WireRelay.h"

namespace velmora::test {
namespace {

using Clock = std::chrono::steady_clock;

HWND WaitBoxWindow() {
    HWND box = FindWindowW(L"VelmoraWaitBox", nullptr);
    return box && IsWindowVisible(box) ? box : nullptr;
}

// Answers the error display with OK once it shows, noting its text.
Step ReadAndCloseMessageBox(std::string& text) {
    return [&text] {
        HWND box = MessageBoxWindow();
        if (!box) return false;
        text = MessageBoxAnsiText(box);
        Tap(VK_RETURN);
        return true;
    };
}

Step WaitForMessageBoxGone() {
    return WaitFor([] { return MessageBoxWindow() == nullptr; });
}

// Types a new line after the last one and posts it with Enter.
std::vector<Step> PostNewLine(const char* lineNo, const char* name) {
    return {Do([] { Tap(VK_END, VK_CONTROL); }),
            Do([] { Tap(VK_DOWN); }),
            Do([] { Tap(VK_HOME); }),  // the first column, whichever was current
            Do([lineNo] { TypeKeys(lineNo); }),
            Do([] { Tap(VK_RETURN); }),
            Do([name] { TypeKeys(name); }),
            Do([] { Tap(VK_RETURN); })};
}

class DialogWait : public VelmoraHostTest {
protected:
    DialogWait() : VelmoraHostTest(SharedFbServer()) {
        db.AddHead("H", std::string("the head"));
        db.AddLine("H", "01", std::string("a"));
        db.AddLine("H", "02", std::string("b"));
        files.SetHead("H");
    }
    void SetUp() override { VELMORA_NEED_FB_SERVER(); }
};

TEST_F(DialogWait, CancelInTheWaitBoxEndsALockedWriteAndTheDialogGoesOn) {
    std::unique_ptr<LockHolder> other;
    std::thread canceller;
    std::atomic<double> boxAfter{-1}, endedAfter{-1};
    Clock::time_point posted;
    std::string shown;
    std::vector<Step> steps{
        WaitForDialog(),
        Do([&] { other = std::make_unique<LockHolder>(db, "01", std::chrono::seconds(60)); }),
        Do([] { Tap(VK_TAB); }), Do([] { TypeKeys("zzz"); }),
        // From another thread: this one is inside the write from the next key on.
        Do([&] {
            posted = Clock::now();
            canceller = std::thread([&] {
                for (int i = 0; i < 400 && !WaitBoxWindow(); ++i) Sleep(25);
                HWND box = WaitBoxWindow();
                if (!box) return;
                boxAfter = std::chrono::duration<double>(Clock::now() - posted).count();
                ClickScreen(CentreOf(ChildWithText(box, L"Button", L"\x53d6\x6d88")));  // 取消
                for (int i = 0; i < 400 && WaitBoxWindow(); ++i) Sleep(5);
                endedAfter = std::chrono::duration<double>(Clock::now() - posted).count();
            });
            Tap(VK_DOWN);  // leaves the edited line: posts it
        }),
        ReadAndCloseMessageBox(shown), WaitForMessageBoxGone(), Do([&] {
            canceller.join();
            EXPECT_NE(Dialog(), nullptr) << "the dialog goes on";
            EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:b"}));
            other->Release();
        })};
    Append(steps, PostNewLine("03", "c"));
    steps.push_back(Do([] { Tap(VK_ESCAPE); }));
    steps.push_back(ClickExitButton());
    auto outcome = Run(std::move(steps));
    if (canceller.joinable()) canceller.join();
    std::printf("wait box after %.2f s, gone %.2f s after the post began: %s\n", boxAfter.load(),
                endedAfter.load(), shown.c_str());
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_GT(boxAfter, 0.3);
    EXPECT_LT(boxAfter, 2.0);
    EXPECT_LT(endedAfter - boxAfter, 1.0) << "Cancel ends the wait at once";
    EXPECT_EQ(shown, os::Utf8ToAnsi("資料庫作業已經取消，這次沒有寫入任何資料。輸入的內容仍然保留，"
                                    "可以再存一次."));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:zzz", "H:02:b", "H:03:c"}))
        << "the cancelled change was kept and written with the next post";
}

// Another user's uncommitted insert of the configured head: the dialog's
// own insert of it waits for that user, before the dialog shows. The wait
// ends at the lock timeout, or at once with Cancel in the wait box; either
// way the dialog opens, after telling of the refused head.
TEST_F(DialogWait, AnotherUsersUncommittedHeadHoldsTheStartUpOnlyUntilTheBound) {
    struct Case {
        const char* name;
        bool cancel;
        double atLeast, atMost;  // seconds from ShowDlg to the dialog
    };
    for (const Case& c : {Case{"Cancel", true, 0.3, 2.5}, Case{"lock timeout", false, 8.5, 12.0}}) {
        SCOPED_TRACE(c.name);
        auto other = db.OpenSession();
        other->Run("insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('H2', 'theirs')", {});
        files.SetHead("H2");
        std::atomic<bool> boxSeen{false};
        std::thread canceller([&] {
            for (int i = 0; i < 600 && !WaitBoxWindow(); ++i) Sleep(25);
            HWND box = WaitBoxWindow();
            if (!box) return;
            boxSeen = true;
            if (c.cancel) ClickScreen(CentreOf(ChildWithText(box, L"Button", L"\x53d6\x6d88")));
        });
        const auto start = Clock::now();
        double opened = -1;
        std::string told;
        auto outcome =
            Run({WaitFor([&] {
                     // The refused head is told of: read, and answered with Enter.
                     if (HWND box = MessageBoxWindow(); box && told.empty()) {
                         told = MessageBoxAnsiText(box);
                         Tap(VK_RETURN);
                     }
                     return WaitBoxWindow() == nullptr && MessageBoxWindow() == nullptr &&
                            Dialog() != nullptr;
                 }),
                 Do([&] { opened = std::chrono::duration<double>(Clock::now() - start).count(); }),
                 WaitForDialog(), ClickExitButton()});
        canceller.join();
        other.reset();  // rolled back
        std::printf("start-up behind another user's head, %s: the dialog after %.2f s; told: %s\n",
                    c.name, opened, told.c_str());
        EXPECT_FALSE(outcome.failed) << outcome.message;
        EXPECT_TRUE(boxSeen) << "the wait box showed";
        EXPECT_NE(told, "") << "the head not written is told of";
        EXPECT_GE(opened, c.atLeast);
        EXPECT_LE(opened, c.atMost);
    }
}

// How the database goes away, and comes back.
struct Outage {
    const char* name;
    void (*down)(FbServerInstance&, const FbTestDatabase&);
    void (*up)(FbServerInstance&, const FbTestDatabase&);
};

void PrintTo(const Outage& outage, std::ostream* out) {
    *out << outage.name;
}

// The server of the test's own, made before the fixture's database on it.
struct OwnServer {
    FbServerInstance server;
};

class DialogOutage : private OwnServer,
                     public VelmoraHostTest,
                     public testing::WithParamInterface<Outage> {
protected:
    DialogOutage() : VelmoraHostTest(server.Address()) {
        db.AddHead("H", std::string("the head"));
        db.AddLine("H", "01", std::string("a"));
        files.SetHead("H");
    }
    FbServerInstance& Server() { return server; }
};

TEST_P(DialogOutage, EachTrySaysTheConnectionIsLostKeepsTheLineAndWritesItOnceItIsBack) {
    std::string first, second;
    double secondMs = -1;
    Clock::time_point start;
    std::vector<Step> steps{WaitForDialog(), Do([&] { GetParam().down(Server(), db); })};
    Append(steps, PostNewLine("02", "b"));
    Append(steps, {ReadAndCloseMessageBox(first), WaitForMessageBoxGone(), Do([&] {
                       start = Clock::now();
                       Tap(VK_UP);  // leaving the line, still open as typed, posts it again
                   }),
                   ReadAndCloseMessageBox(second), Do([&] {
                       secondMs =
                           std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                   }),
                   WaitForMessageBoxGone(), Do([&] {
                       GetParam().up(Server(), db);
                       EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a"})) << "not yet";
                       Tap(VK_UP);  // and again, once the database is back
                   })});
    Append(steps, PostNewLine("03", "c"));
    Append(steps, {Do([&] {
                       EXPECT_EQ(MessageBoxWindow(), nullptr) << "written without a word";
                       EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:b", "H:03:c"}));
                   }),
                   ClickExitButton()});
    auto outcome = Run(std::move(steps));
    std::printf("%s: \"%s\"; the next try failed within %.0f ms\n", GetParam().name, first.c_str(),
                secondMs);
    EXPECT_FALSE(outcome.failed) << outcome.message;
    const std::string lost =
        "SQLConnection1: " +
        os::Utf8ToAnsi(
            "與資料庫的連線中斷了。輸入的內容仍然保留，資料庫恢復連線後再存一次，就會寫入.");
    EXPECT_EQ(first, lost);
    EXPECT_EQ(second, lost) << "the same text while it is down";
    EXPECT_LT(secondMs, 2000) << "a try while it is down fails fast";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:b", "H:03:c"}));
    EXPECT_EQ(velmora->CurID(), "H");
}

// A new line whose commit never gets its answer: the server committed, and
// its answer is held back until the clerk presses Cancel in the wait box,
// or lost on the way. (The server stopped as the commit reaches it is the
// chain's case in hardening_doubt_tests: here, a server stalled from the
// relay's thread wedged this process's console output under Wine.) The clerk is told the outcome is
// not known; at the next post the dialog reads the database again, finds the line there, says so,
// and never writes it a second time.
struct LostAnswer {
    const char* name;
    CommitFate fate;
    bool cancel;  // in the wait box
};

void PrintTo(const LostAnswer& c, std::ostream* out) {
    *out << c.name;
}

struct OwnServerAndRelay {
    FbServerInstance server;
    WireRelay relay{std::stoi(server.Address().port)};
};

class DialogLostAnswer : private OwnServerAndRelay,
                         public VelmoraHostTest,
                         public testing::WithParamInterface<LostAnswer> {
protected:
    DialogLostAnswer() : VelmoraHostTest(server.Address()) {
        db.AddHead("H", std::string("the head"));
        db.AddLine("H", "01", std::string("a"));
        files.SetHead("H");
        files.WriteConnections(relay.Relayed(db.Database()));
    }
    WireRelay& Relay() { return relay; }
};

TEST_P(DialogLostAnswer, TheLineIsReadBackAndTheClerkToldItIsStoredNotWrittenTwice) {
    const LostAnswer& c = GetParam();
    std::thread canceller;
    std::string first, second;
    std::vector<std::string> between;
    std::vector<Step> steps{
        WaitForDialog(), Do([&] {
            Relay().AtNextCommit(c.fate);
            if (!c.cancel) return;
            // From another thread: this one is inside the post meanwhile.
            canceller = std::thread([] {
                for (int i = 0; i < 600 && !WaitBoxWindow(); ++i) Sleep(25);
                if (HWND box = WaitBoxWindow())
                    ClickScreen(CentreOf(ChildWithText(box, L"Button", L"\x53d6\x6d88")));  // 取消
            });
        })};
    Append(steps, PostNewLine("02", "b"));
    Append(steps, {ReadAndCloseMessageBox(first), WaitForMessageBoxGone(), Do([&] {
                       if (canceller.joinable()) canceller.join();
                       between = Lines();
                   })});
    Append(steps, PostNewLine("03", "c"));
    Append(steps, {ReadAndCloseMessageBox(second), WaitForMessageBoxGone(),
                   Do([] { Tap(VK_ESCAPE); }), ClickExitButton()});
    auto outcome = Run(std::move(steps));
    if (canceller.joinable()) canceller.join();
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_TRUE(Relay().CommitMet());
    EXPECT_EQ(first, "SQLConnection1: " +
                         os::Utf8ToAnsi("與資料庫的連線在確認寫入時中斷，無法得知資料是否已經存入。"
                                        "不會重複寫入：資料庫恢復連線後，會先重新讀取資料庫來確認，"
                                        "再告訴您結果."));
    EXPECT_EQ(between, (std::vector<std::string>{"H:01:a", "H:02:b"})) << "the server committed";
    EXPECT_EQ(second,
              os::Utf8ToAnsi("先前無法確定是否存入的那一行，已經重新讀取資料庫確認：已經存入，"
                             "不會再寫一次."));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:b", "H:03:c"}))
        << "the line once, and the next one";
    EXPECT_EQ(velmora->CurID(), "H");
}

INSTANTIATE_TEST_SUITE_P(Commits, DialogLostAnswer,
                         testing::Values(LostAnswer{"AnswerHeldThenCancel", CommitFate::kAnswerHeld,
                                                    true},
                                         LostAnswer{"AnswerLost", CommitFate::kAnswerLost, false}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Outages, DialogOutage,
    testing::Values(
        Outage{"ServerKilled", [](FbServerInstance& s, const FbTestDatabase&) { s.Kill(); },
               [](FbServerInstance& s, const FbTestDatabase&) { s.Start(); }},
        Outage{
            "DatabaseShutDown",
            [](FbServerInstance& s, const FbTestDatabase& d) { s.Gfix(d, "-shut full -force 0"); },
            [](FbServerInstance& s, const FbTestDatabase& d) { s.Gfix(d, "-online"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
