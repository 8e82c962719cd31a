// The dialog when the database keeps it waiting or goes away, driven with
// real keys and clicks through Velmora.dll. A write that meets a line
// another user holds shows the wait box; its Cancel ends the write at once
// with a clear text, and the dialog goes on and writes at the next post. A
// server that is killed, or a database shut down, while the dialog is open:
// each try of a post says the connection is lost, quickly, and keeps the
// line open as typed; once the database is back, the next try writes it,
// which a second connection sees. Keys pressed while the wait box shows
// were meant for the wait: they never answer the message that tells its
// outcome; keys typed ahead of a write that shows no box keep their order.
// A commit whose answer never arrives is settled from what the database
// holds before it could be written again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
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

// Whether a taskbar lists `window`, by the rule the shell's taskbar (and
// Wine's, in its desktop mode) goes by: a visible top-level window is
// listed unless it has an owner or is a tool window or a window that never
// activates, and WS_EX_APPWINDOW lists it anyway. (Without a window manager
// on the test's display, no taskbar reads the window itself.)
bool ListedOnTaskbar(HWND window) {
    const LONG_PTR ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (ex_style & WS_EX_APPWINDOW) return true;
    return !GetWindow(window, GW_OWNER) && !(ex_style & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
}

// The wait box shows over the dialog it belongs to, wherever the dialog
// was moved, kept inside the work area of the dialog's monitor, and off the
// taskbar.
TEST_F(DialogWait, TheWaitBoxShowsOverTheDialogInsideItsMonitorAndOffTheTaskbar) {
    struct Case {
        const char* name;
        POINT dialog_at;
        bool inside;  // the whole dialog is on the monitor
    };
    for (const Case& c : {Case{"top left corner", {0, 0}, true},
                          Case{"half off the left edge", {-400, 30}, false}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LockHolder> other;
        std::thread watcher;
        RECT box{}, dialog{}, work{};
        std::atomic<bool> seen{false}, off_taskbar{false};
        std::string shown;
        auto outcome = Run(
            {WaitForDialog(), Do([&] {
                 SetWindowPos(Dialog(), nullptr, c.dialog_at.x, c.dialog_at.y, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                 other = std::make_unique<LockHolder>(db, "01", std::chrono::seconds(60));
             }),
             Do([] { Tap(VK_TAB); }), Do([] { TypeKeys("z"); }), Do([&] {
                 const HWND form = Dialog();
                 watcher = std::thread([&, form] {
                     for (int i = 0; i < 400 && !WaitBoxWindow(); ++i) Sleep(25);
                     const HWND wait_box = WaitBoxWindow();
                     if (!wait_box) return;
                     GetWindowRect(wait_box, &box);
                     GetWindowRect(form, &dialog);
                     MONITORINFO monitor{};
                     monitor.cbSize = sizeof monitor;
                     GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST), &monitor);
                     work = monitor.rcWork;
                     off_taskbar = !ListedOnTaskbar(wait_box);
                     seen = true;
                     ClickScreen(CentreOf(ChildWithText(wait_box, L"Button", L"\x53d6\x6d88")));
                 });
                 Tap(VK_DOWN);  // leaves the edited line: posts it
             }),
             ReadAndCloseMessageBox(shown), WaitForMessageBoxGone(), Do([&] {
                 watcher.join();
                 other->Release();
             }),
             Do([] { Tap(VK_ESCAPE); }), ClickExitButton()});
        if (watcher.joinable()) watcher.join();
        EXPECT_FALSE(outcome.failed) << outcome.message;
        ASSERT_TRUE(seen) << "the wait box showed";
        const POINT box_centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        const POINT dialog_centre{(dialog.left + dialog.right) / 2,
                                  (dialog.top + dialog.bottom) / 2};
        EXPECT_NEAR(box_centre.y, dialog_centre.y, 1) << "over the dialog";
        if (c.inside) {
            EXPECT_NEAR(box_centre.x, dialog_centre.x, 1) << "over the dialog";
        }
        EXPECT_GE(box.left, work.left);
        EXPECT_GE(box.top, work.top);
        EXPECT_LE(box.right, work.right);
        EXPECT_LE(box.bottom, work.bottom);
        EXPECT_TRUE(off_taskbar) << "the wait box is not listed on the taskbar";
    }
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

void BringOnline(FbServerInstance& server, const FbTestDatabase& db) {
    server.Gfix(db, "-online");
}
const Outage kServerKilled{"ServerKilled",
                           [](FbServerInstance& s, const FbTestDatabase&) { s.Kill(); },
                           [](FbServerInstance& s, const FbTestDatabase&) { s.Start(); }};
const Outage kDatabaseShutDown{
    "DatabaseShutDown",
    [](FbServerInstance& s, const FbTestDatabase& d) { s.Gfix(d, "-shut full -force 0"); },
    BringOnline};
const Outage kDatabaseShutDownToOneUser{
    "DatabaseShutDownToOneUser",
    [](FbServerInstance& s, const FbTestDatabase& d) { s.Gfix(d, "-shut single -force 0"); },
    BringOnline};

const std::string kLost =
    "SQLConnection1: " +
    os::Utf8ToAnsi("與資料庫的連線中斷了。輸入的內容仍然保留，資料庫恢復連線後再存一次，就會寫入.");

// The server of the test's own, made before the fixture's database on it.
struct OwnServer {
    FbServerInstance server;
};

// The dialog on head "H" with line 01 "a", on a server of the test's own,
// for the cases `Case`.
template <typename Case>
class OwnServerDialog : private OwnServer,
                        public VelmoraHostTest,
                        public testing::WithParamInterface<Case> {
protected:
    OwnServerDialog() : VelmoraHostTest(server.Address()) {
        db.AddHead("H", std::string("the head"));
        db.AddLine("H", "01", std::string("a"));
        files.SetHead("H");
    }
    FbServerInstance& Server() { return server; }
};

class DialogOutage : public OwnServerDialog<Outage> {};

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
    EXPECT_EQ(first, kLost);
    EXPECT_EQ(second, kLost) << "the same text while it is down";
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

// The dialog reaches the server through a relay.
class DialogLostAnswer : public OwnServerDialog<LostAnswer> {
protected:
    DialogLostAnswer() { files.WriteConnections(relay_.Relayed(db.Database())); }
    WireRelay& Relay() { return relay_; }

private:
    WireRelay relay_{std::stoi(Server().Address().port)};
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

INSTANTIATE_TEST_SUITE_P(Outages, DialogOutage, testing::Values(kServerKilled, kDatabaseShutDown),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr int kNavigatorRefresh = 9;

class DialogRefreshOutage : public DialogOutage {};

// Refresh (the navigator's button, clicked) after the connection went: it
// says the connection is lost; once the database is back, the next Refresh
// connects again and reads the line another clerk wrote meanwhile, which the
// clerk can then change.
TEST_P(DialogRefreshOutage, RefreshSaysTheConnectionIsLostThenReadsTheLinesOnceItIsBack) {
    std::string down, back;
    auto refresh = [] { ClickClient(Dialog(), NavigatorButtonPoint(kNavigatorRefresh)); };
    std::vector<Step> steps{WaitForDialog(),
                            Do([&] { GetParam().down(Server(), db); }),
                            Do(refresh),
                            ReadAndCloseMessageBox(down),
                            WaitForMessageBoxGone(),
                            Do([&] {
                                GetParam().up(Server(), db);
                                db.AddLine("H", "02", std::string("theirs"));
                                refresh();
                            }),
                            Do([&] {
                                // Input is handled before the next step: a box would show now.
                                if (HWND box = MessageBoxWindow()) {
                                    back = MessageBoxAnsiText(box);
                                    Tap(VK_RETURN);
                                }
                            }),
                            WaitForMessageBoxGone(),
                            Do([] { Tap(VK_END, VK_CONTROL); }),
                            Do([] { Tap(VK_TAB); }),
                            Do([] { TypeKeys("seen"); }),
                            Do([] { Tap(VK_UP); }),
                            WaitForMessageBoxGone(),
                            ClickExitButton()};
    auto outcome = Run(std::move(steps));
    std::printf("%s: Refresh while down: \"%s\"; once back: \"%s\"\n", GetParam().name,
                down.c_str(), back.c_str());
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(down, kLost);
    EXPECT_EQ(back, "") << "Refresh connects again once the database is back";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a", "H:02:seen"}))
        << "the line read by Refresh, changed";
}

INSTANTIATE_TEST_SUITE_P(Outages, DialogRefreshOutage,
                         testing::Values(kServerKilled, kDatabaseShutDownToOneUser),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys typed ahead of a write that needs no wait box: all of them are in the
// queue while the first post runs, and each is handled in its turn.
TEST_F(DialogWait, KeysTypedAheadOfAWriteWithoutTheWaitBoxKeepTheirOrder) {
    auto outcome = Run({WaitForDialog(), Do([] {
                            Tap(VK_TAB);
                            TypeKeys("x");
                            Tap(VK_DOWN);  // posts line 01 while the rest waits in the queue
                            TypeKeys("y");
                            Tap(VK_UP);  // posts line 02
                        }),
                        WaitFor([this] { return Lines().size() == 2 && Lines()[1] == "H:02:y"; }),
                        ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:x", "H:02:y"}));
}

// A key pressed while the wait box shows, and what keeps the dialog waiting.
struct KeyInWait {
    const char* name;
    void (*press)();
    bool stall;  // the server stalls (the clerk presses Cancel), else a lock is held
};

void PrintTo(const KeyInWait& key, std::ostream* out) {
    *out << key.name;
}

class DialogWaitKeys : public OwnServerDialog<KeyInWait> {
protected:
    DialogWaitKeys() { files.WriteConnections(db.Database(), "Lock Timeout=2\n"); }
};

TEST_P(DialogWaitKeys, AKeyPressedDuringTheWaitLeavesItsOutcomeShowing) {
    using namespace std::chrono_literals;
    std::unique_ptr<LockHolder> other;
    std::thread presser;
    std::atomic<bool> pressed{false}, waitEnded{false};
    Clock::time_point endedAt, shownAt;
    bool shown = false;
    std::string told;
    const KeyInWait& key = GetParam();
    auto outcome = Run(
        {WaitForDialog(), Do([&] {
             if (key.stall)
                 Server().Stall();
             else
                 other = std::make_unique<LockHolder>(db, "01", std::chrono::seconds(60));
         }),
         Do([] { Tap(VK_TAB); }), Do([] { TypeKeys("zzz"); }), Do([&] {
             // From another thread: this one is inside the write from the next key on.
             presser = std::thread([&] {
                 for (int i = 0; i < 400 && !WaitBoxWindow(); ++i) Sleep(25);
                 HWND box = WaitBoxWindow();
                 if (!box) return;
                 key.press();
                 pressed = true;
                 if (key.stall) {
                     Sleep(100);
                     ClickScreen(CentreOf(ChildWithText(box, L"Button", L"\x53d6\x6d88")));  // 取消
                 }
                 for (int i = 0; i < 800 && WaitBoxWindow(); ++i) Sleep(10);
                 endedAt = Clock::now();
                 waitEnded = true;
             });
             Tap(VK_DOWN);  // leaves the edited line: posts it
         }),
         // The outcome's message, or 3 s after the wait without one.
         WaitFor([&] {
             if (MessageBoxWindow()) {
                 shown = true;
                 shownAt = Clock::now();
                 return true;
             }
             return waitEnded && Clock::now() - endedAt > 3s;
         }),
         WaitFor([&] { return !shown || Clock::now() - shownAt > 500ms; }), Do([&] {
             HWND box = MessageBoxWindow();
             EXPECT_TRUE(shown && box) << "the outcome's message still shows half a second on";
             if (!box) return;
             told = MessageBoxAnsiText(box);
             Tap(VK_RETURN);
         }),
         WaitForMessageBoxGone(), Do([&] {
             if (presser.joinable()) presser.join();
             if (key.stall) Server().Resume();
             if (other) other->Release();
             EXPECT_NE(Dialog(), nullptr) << "the dialog goes on";
             Tap(VK_ESCAPE);
         }),
         ClickExitButton()});
    if (presser.joinable()) presser.join();
    if (key.stall) Server().Resume();
    std::printf("%s: the outcome's message %s: \"%s\"\n", key.name,
                shown ? "showed" : "never showed", told.c_str());
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_TRUE(pressed) << "the key went in while the wait box showed";
    EXPECT_NE(told, "") << "read by the clerk";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:01:a"})) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogWaitKeys,
    testing::Values(KeyInWait{"EnterWhileALockIsAwaited", [] { Tap(VK_RETURN); }, false},
                    KeyInWait{"AltF4WhileALockIsAwaited", [] { Tap(VK_F4, VK_MENU); }, false},
                    KeyInWait{"EnterWhileTheServerIsStalled", [] { Tap(VK_RETURN); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
