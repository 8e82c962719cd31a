// Waits that end. A write that meets a line another user keeps locked gives
// up at the lock timeout (the default, or the installation's own "Lock
// Timeout") and is refused as a lock conflict; a call that the wait box
// cancels ends at once; a call to a server that answers nothing ends once
// the box, after Cancel, lets go of the connection. Over the test bed's server
// (an embedded engine cannot hold a second process's lock) and, for the
// frozen one, a server of the test's own. Each case prints what it measured.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "db/SQLStatement.h"
#include "os/CodePage.h"
#include "tests/hardening/CancellingBox.h"
#include "tests/hardening/ChainProbe.h"
#include "tests/hardening/Installation.h"
#include "tests/support/FbServerInstance.h"
#include "tests/support/LockHolder.h"
#include "ui/boxes/rules/WaitWatch.h"

namespace velmora::test {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using namespace std::chrono_literals;

double SecondsSince(Clock::time_point start) {
    return Seconds(Clock::now() - start).count();
}

class Wait : public ::testing::Test {
protected:
    void SetUp() override {
        VELMORA_NEED_FB_SERVER();
        db = std::make_unique<FbTestDatabase>(FbMode::kServer);
        FillHeads(*db, 1);
        probe = std::make_unique<ChainProbe>(*db);
    }
    std::unique_ptr<FbTestDatabase> db;
    std::unique_ptr<ChainProbe> probe;
};

TEST_F(Wait, ALockedLineIsRefusedAtTheLockTimeout) {
    struct Case {
        const char* name;
        const char* extra;
        double bound;  // seconds
    };
    for (const Case& c : {Case{"default", "", 10}, Case{"Lock Timeout=2", "Lock Timeout=2\n", 2}}) {
        SCOPED_TRACE(c.name);
        auto data = probe->Open(c.extra);
        LockHolder other(*db, "2", std::chrono::seconds(30));
        const auto start = Clock::now();
        const Shown shown = ChainProbe::EditLine(*data, "2", "mine");
        const double waited = SecondsSince(start);
        std::printf("lock wait, %s: refused after %.2f s: %s\n", c.name, waited,
                    shown.text.c_str());
        // Firebird's lock manager counts the timeout in whole seconds of its
        // own clock, so it ends up to a second early.
        EXPECT_GE(waited, c.bound - 1.0);
        EXPECT_LE(waited, c.bound + 2);
        EXPECT_EQ(shown.kind, db::TDatabaseErrorKind::LockConflict) << shown.text;
        // Our words and what the user can do, then the database's own.
        const std::string ours = os::Utf8ToAnsi(
            "另一位使用者正在修改這一行，暫時無法寫入。輸入的內容仍然保留，請稍後再存一次。\n"
            "資料庫的訊息：");
        EXPECT_EQ(shown.text.substr(0, ours.size()), ours);
        EXPECT_NE(shown.text.find("lock", ours.size()), std::string::npos) << shown.text;
        other.Release();
        EXPECT_EQ(probe->Count("LINE_NAME = 'mine'"), 0) << "nothing written";
        EXPECT_EQ(probe->Count("LINE_NAME = 'line 2'"), 1);
    }
}

TEST_F(Wait, CancelInTheWaitBoxEndsTheWaitAtOnceAndTheNextWriteWorks) {
    auto data = probe->Open("Lock Timeout=60\n");
    CancellingBox box(true);
    ui::TWaitWatch watch(box);
    data->SQLConnection1.SetCallWatch(&watch);
    LockHolder other(*db, "2", std::chrono::seconds(60));
    const auto start = Clock::now();
    const Shown shown = ChainProbe::EditLine(*data, "2", "mine");
    const double after = SecondsSince(box.cancelled);
    std::printf("cancelled lock wait: box after %.2f s, refused %.3f s after Cancel: %s\n",
                Seconds(box.opened - start).count(), after, shown.text.c_str());
    // Loose bounds, far below the 60 s lock timeout: on a loaded machine an
    // earlier call of the write may pass the half second and show the box.
    EXPECT_GE(box.openings, 1);
    EXPECT_LT(Seconds(box.opened - start).count(), 5.0);
    EXPECT_LT(after, 2.0);
    EXPECT_EQ(shown.kind, db::TDatabaseErrorKind::Cancelled) << shown.text;
    other.Release();
    EXPECT_EQ(probe->Count("LINE_NAME = 'mine'"), 0);
    // The connection is still good: the next write goes through.
    EXPECT_EQ(ChainProbe::PostLine(*data, "next").text, "");
    EXPECT_EQ(probe->Count("LINE_NAME = 'next'"), 1);
    data->SQLConnection1.SetCallWatch(nullptr);
}

// A server of the test's own, frozen by each case (SIGSTOP) while a call
// runs. A server that never answers would hold a call without a bound; a
// guard wakes it after a while so that a failing case still ends.
class WaitOnAFrozenServer : public ::testing::Test {
protected:
    void SetUp() override {
        VELMORA_NEED_FB_SERVER_INSTANCE();
        server = std::make_unique<FbServerInstance>();
        db = std::make_unique<FbTestDatabase>(server->Address());
        FillHeads(*db, 1);
        probe = std::make_unique<ChainProbe>(*db);
    }

    struct Took {
        double total;        // seconds from the start of `action`
        double afterCancel;  // seconds from Cancel in `box`; -1 when it never showed
    };
    Took WhileFrozen(const CancellingBox& box, const std::function<void()>& action) {
        server->Stall();
        std::atomic<bool> ended{false};
        std::thread guard([&] {
            for (int i = 0; i < 300 && !ended; ++i) std::this_thread::sleep_for(100ms);
            if (!ended) server->Resume();
        });
        const auto start = Clock::now();
        action();
        ended = true;
        const Took took{SecondsSince(start), box.openings ? SecondsSince(box.cancelled) : -1.0};
        guard.join();
        server->Resume();
        return took;
    }

    const ui::TWaitTimes times{};
    std::unique_ptr<FbServerInstance> server;
    std::unique_ptr<FbTestDatabase> db;
    std::unique_ptr<ChainProbe> probe;
};

// A post, an open and a close against a server that answers nothing. A
// post or a close ends once the box, after Cancel, lets go of the
// connection; an open, which has no connection to let go of yet, ends at
// the connect's own timeout.
TEST_F(WaitOnAFrozenServer, CancelLetsGoOfTheConnectionWithinItsBound) {
    struct Case {
        const char* name;
        bool openFirst;  // the chain is open when the server freezes
        std::function<Shown(std::unique_ptr<data::HeadData>&)> action;
        bool fromCancel;  // the bound counts from Cancel, else from the start
        double bound;     // seconds
    };
    const double force = Seconds(times.force).count();
    const Case cases[] = {
        {"post", true, [](auto& data) { return ChainProbe::PostLine(*data, "while frozen"); }, true,
         force + 1},
        // The driver's default connect timeout, 10 s.
        {"open", false, [](auto& data) { return ChainProbe::Outcome([&] { data->Open(); }); },
         false, 10 + 2},
        {"close", true, [](auto& data) { return ChainProbe::Outcome([&] { data.reset(); }); }, true,
         force + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancellingBox box(true);
        ui::TWaitWatch watch(box, times);
        auto data = probe->Closed(FbClientLibrary());
        data->SQLConnection1.SetCallWatch(&watch);
        if (c.openFirst) data->Open();
        Shown shown;
        const Took took = WhileFrozen(box, [&] { shown = c.action(data); });
        std::printf("frozen server, %s: ended %.2f s after Cancel (%.2f s in all): %s\n", c.name,
                    took.afterCancel, took.total, shown.text.c_str());
        EXPECT_LT(c.fromCancel ? took.afterCancel : took.total, c.bound);
        if (data) {
            EXPECT_EQ(shown.kind, db::TDatabaseErrorKind::ConnectionLost) << shown.text;
            data->SQLConnection1.SetCallWatch(nullptr);
        }
        data.reset();
    }
    EXPECT_EQ(probe->Count("LINE_NAME = 'while frozen'"), 0);
}

// Closing a select's cursor early and releasing a statement whose cursor is
// open each end the statement's transaction on the server: they show the
// wait box, and Cancel lets go of the connection within the same bound as
// any other call.
TEST_F(WaitOnAFrozenServer, ClosingACursorOrReleasingAStatementShowsTheWaitBox) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<db::TSQLStatement>&)> action;
    };
    const Case cases[] = {
        {"close the cursor", [](auto& statement) { statement->CloseCursor(); }},
        {"release the statement", [](auto& statement) { statement.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancellingBox box(true);
        ui::TWaitWatch watch(box, times);
        auto data = probe->Open();
        data->SQLConnection1.SetCallWatch(&watch);
        auto statement = std::make_unique<db::TSQLStatement>(
            data->SQLConnection1.Prepare("select * from VELMORA_S"));
        statement->Execute();
        ASSERT_TRUE(statement->Fetch());  // the cursor is open, in a transaction of its own
        Shown shown;
        const Took took =
            WhileFrozen(box, [&] { shown = ChainProbe::Outcome([&] { c.action(statement); }); });
        std::printf(
            "frozen server, %s: box %d time(s), ended %.2f s after Cancel (%.2f s in all): "
            "%s\n",
            c.name, box.openings.load(), took.afterCancel, took.total, shown.text.c_str());
        EXPECT_GE(box.openings, 1) << "the wait box showed";
        EXPECT_LT(took.total, Seconds(times.show + times.force).count() + 1);
        statement.reset();
        data->SQLConnection1.SetCallWatch(nullptr);
    }
}

}  // namespace
}  // namespace velmora::test
