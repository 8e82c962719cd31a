// Every client call of the head chain's connect, open, post, delete and
// refresh, failed in turn as a lost connection, a lock conflict and a
// refusal, through a client library that fails the call it is told to
// (tests/support/faultclient). After each run: the failure reached the user
// with its kind (a commit whose connection is lost: its outcome unknown); nothing was reported
// written that a second connection does not see; the next action works and writes everything the
// user did, once; the chain's attachment holds no more transactions and statements than a run
// without a failure, and nothing stays attached once the chain goes. Over the server, so the second
// connection sees the chain's attachment.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "driver/isc/isc_api.h"
#include "os/CodePage.h"
#include "os/Library.h"
#include "tests/hardening/ChainProbe.h"
#include "tests/hardening/Installation.h"
#include "tests/support/TestFolder.h"

namespace velmora::test {
namespace {

// The fault client, loaded as the driver loads it (the same module).
class FaultClient {
public:
    FaultClient() : library_(os::Library::Load(Path())) {
        auto load = library_.Function<int (*)(const char*)>("fault_client_load");
        if (!load || !load(FbClientLibrary())) throw std::runtime_error("no fault client");
        arm_ = library_.Function<void (*)(long, long)>("fault_client_arm");
        arm_names_ = library_.Function<int (*)(const char*, long)>("fault_client_arm_names");
        calls_ = library_.Function<long (*)()>("fault_client_calls");
    }
    static std::string Path() { return LocalPathOf(VELMORA_FAULT_CLIENT); }
    void Arm(long call, long code) { arm_(call, code); }
    // The next call of each of `names` (comma separated) fails, once.
    void ArmNames(const char* names, long code) {
        if (!arm_names_(names, code)) throw std::runtime_error("names too long to arm");
    }
    void Disarm() { arm_(-1, 0); }
    long Calls() const { return calls_(); }

private:
    os::Library library_;
    void (*arm_)(long, long) = nullptr;
    int (*arm_names_)(const char*, long) = nullptr;
    long (*calls_)() = nullptr;
};

struct Fault {
    const char* name;
    isc::Status code;
    db::TDatabaseErrorKind kind;  // what the user is told it is
};
const Fault kFaults[] = {
    {"lost connection", isc::isc_net_write_err, db::TDatabaseErrorKind::ConnectionLost},
    {"lock conflict", isc::isc_lock_conflict, db::TDatabaseErrorKind::LockConflict},
    {"refusal", 335544765 /* attempted update on read-only database */,
     db::TDatabaseErrorKind::Refused},
};

using Chain = data::HeadData;

Shown PostLine(Chain& chain, const char* lineNo) {
    return ChainProbe::Outcome([&] {
        chain.CDS_DataSub.Append();
        chain.CDS_DataSubLINE_NO.SetAsString(lineNo);
        chain.CDS_DataSubLINE_NAME.SetAsString(std::string("line ") + lineNo);
        chain.CDS_DataSub.Post();
    });
}

// The user's actions in order; a run makes those before the failed one
// first, without a failure.
struct Action {
    const char* name;
    std::function<Shown(Chain&)> run;
};
const Action kActions[] = {
    {"connect", [](Chain& c) { return ChainProbe::Outcome([&] { c.SQLConnection1.Open(); }); }},
    {"open", [](Chain& c) { return ChainProbe::Outcome([&] { c.Open(); }); }},
    {"post", [](Chain& c) { return PostLine(c, "7"); }},
    {"delete",
     [](Chain& c) {
         return ChainProbe::Outcome([&] {
             if (!c.CDS_DataSub.Locate("LINE_NO", "1")) throw Exception("no line 1");
             c.CDS_DataSub.Delete();
         });
     }},
    {"refresh", [](Chain& c) { return ChainProbe::Outcome([&] { c.FollowLines(); }); }},
};
constexpr int kActionCount = sizeof kActions / sizeof kActions[0];

// What the chain's attachment holds, seen from another one.
struct Held {
    int64_t attachments = 0, transactions = 0, statements = 0;
};

class FaultClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        VELMORA_NEED_FB_SERVER();
        db = std::make_unique<FbTestDatabase>(FbMode::kServer);
        FillHeads(*db, 1, 3);
        probe = std::make_unique<ChainProbe>(*db);
    }

    int64_t Number(const std::string& sql) {
        return std::stoll(db->Query(sql).at(0).at(0).value());
    }
    Held Holding() {
        const std::string others =
            "MON$ATTACHMENT_ID <> current_connection and MON$SYSTEM_FLAG = 0";
        const std::string theirs =
            " where MON$ATTACHMENT_ID in (select MON$ATTACHMENT_ID from MON$ATTACHMENTS where " +
            others + ")";
        return {Number("select count(*) from MON$ATTACHMENTS where " + others),
                Number("select count(*) from MON$TRANSACTIONS" + theirs),
                Number("select count(*) from MON$STATEMENTS" + theirs)};
    }
    int64_t Lines(const char* lineNo) {
        return probe->Count(std::string("LINE_NO = '") + lineNo + "'");
    }
    // Puts the lines back as FillHeads made them.
    void ResetLines() {
        db->Execute("delete from VELMORA_S");
        for (int i = 1; i <= 3; ++i)
            db->AddLine("0000001", std::to_string(i), "line " + std::to_string(i));
    }

    struct Run {
        Shown shown;                   // what the failed action told the user
        long calls = 0;                // the client calls it made
        int64_t line7 = 0, line1 = 0;  // right after it: the posted and the deleted line
        bool lineShown = false;        // the deleted line is in the chain's lines
        Shown next;                    // what the next action told the user
        Held held;                     // after the next action
        Held afterClosing;             // once the chain went
    };

    // Runs the actions up to `action`, that one with call `failAt` failing
    // with `code` (-1: none), then the next action: the dialog run again
    // when it could not open, the lines read again when they could not be,
    // and a post of line "8".
    Run RunWith(int action, long failAt, isc::Status code) {
        ResetLines();
        Run run;
        auto chain = probe->Closed(FaultClient::Path());
        for (int a = 0; a < action; ++a) {
            const Shown before = kActions[a].run(*chain);
            EXPECT_EQ(before.text, "") << kActions[a].name;
        }
        client.Arm(failAt, code);
        run.shown = kActions[action].run(*chain);
        run.calls = client.Calls();
        client.Disarm();
        run.line7 = Lines("7");
        run.line1 = Lines("1");
        run.lineShown = chain->CDS_DataSub.Active() && chain->CDS_DataSub.Locate("LINE_NO", "1");
        const bool failed = !run.shown.text.empty();
        // A dialog that did not open is run again by the host.
        if (action <= 1 && failed) chain = probe->Closed(FaultClient::Path());
        if (!chain->CDS_DataMaster.Active())
            run.next = kActions[1].run(*chain);
        else if (!chain->CDS_DataSub.Active())
            run.next = kActions[4].run(*chain);  // the lines, read again
        if (run.next.text.empty()) run.next = PostLine(*chain, "8");
        run.held = Holding();
        chain.reset();
        run.afterClosing = Holding();
        return run;
    }

    std::unique_ptr<FbTestDatabase> db;
    std::unique_ptr<ChainProbe> probe;
    FaultClient client;
};

TEST_F(FaultClientTest, EveryCallFailedInTurnEndsCleanAndTheNextActionWorks) {
    for (int action = 0; action < kActionCount; ++action) {
        const char* name = kActions[action].name;
        const Run clean = RunWith(action, -1, 0);
        ASSERT_EQ(clean.shown.text, "") << name;
        ASSERT_EQ(clean.next.text, "") << name;
        std::printf("%s: %ld client calls\n", name, clean.calls);
        for (long call = 0; call < clean.calls; ++call) {
            // Every call as a lost connection, and as the other two in turn.
            for (const Fault& fault : {kFaults[0], kFaults[1 + call % 2]}) {
                SCOPED_TRACE(std::string(name) + ", call " + std::to_string(call) + " fails as " +
                             fault.name);
                const Run run = RunWith(action, call, fault.code);
                const bool failed = !run.shown.text.empty();
                // A connection lost during the commit (the last call of a
                // post or a delete) leaves the outcome unknown: the next
                // write asks the database, finds the change not stored (the
                // call never reached it), writes it once and says so.
                const bool commitLost = fault.kind == db::TDatabaseErrorKind::ConnectionLost &&
                                        (action == 2 || action == 3) && call == clean.calls - 1;
                if (failed) {
                    EXPECT_EQ(run.shown.kind,
                              commitLost ? db::TDatabaseErrorKind::OutcomeUnknown : fault.kind)
                        << run.shown.text;
                }
                // Reported written means written.
                if (action == 2 && !failed) {
                    EXPECT_EQ(run.line7, 1);
                }
                if (action == 3 && !failed) {
                    EXPECT_EQ(run.line1, 0);
                }
                // The next action works, and what the user did is written once.
                EXPECT_EQ(run.next.text,
                          commitLost ? os::Utf8ToAnsi("先前無法確定是否存入的那一行，已經重新讀取"
                                                      "資料庫確認：當時沒有存入，現在已經寫入一次")
                                     : "");
                EXPECT_EQ(Lines("8"), 1);
                if (action == 2) {
                    EXPECT_EQ(Lines("7"), 1) << "the post, written once";
                }
                if (action == 3) {
                    // A delete that failed puts the line back before the user;
                    // one in doubt is written by the next write.
                    const bool undone = failed && !commitLost;
                    EXPECT_EQ(Lines("1"), undone ? 1 : 0) << "the delete, made or undone";
                    EXPECT_EQ(run.lineShown, undone) << "the line shown again";
                }
                // Nothing left open: a connection made again may hold fewer
                // statements (prepared when next needed), never more.
                EXPECT_EQ(run.held.attachments, 1);
                EXPECT_EQ(run.held.transactions, clean.held.transactions);
                EXPECT_LE(run.held.statements, clean.held.statements);
                EXPECT_EQ(run.afterClosing.attachments, 0);
                if (HasFailure()) return;  // one faulty call is enough to read
            }
        }
    }
}

// The commit of a post is refused, and so may be the rollback after it: the
// line is not taken as written and stays open, the transaction the server
// still holds is ended before the next one, and the next post is written in
// a transaction of its own, once.
TEST_F(FaultClientTest, ARefusedCommitAndARefusedRollbackLeaveNothingTakenAsWrittenOrOpen) {
    const Run clean = RunWith(2, -1, 0);
    ASSERT_EQ(clean.next.text, "");
    for (const char* names :
         {"isc_commit_transaction", "isc_commit_transaction,isc_rollback_transaction"}) {
        SCOPED_TRACE(names);
        ResetLines();
        auto chain = probe->Closed(FaultClient::Path());
        ASSERT_EQ(kActions[1].run(*chain).text, "");  // the dialog opens
        client.ArmNames(names, kFaults[2].code);      // a refusal
        const Shown refused = PostLine(*chain, "7");
        client.Disarm();
        EXPECT_NE(refused.text, "");
        EXPECT_EQ(Lines("7"), 0);
        EXPECT_FALSE(chain->SQLConnection1.InTransaction());
        EXPECT_EQ(chain->CDS_DataSub.State(), db::dsInsert) << "the line, still open";
        EXPECT_EQ(chain->CDS_DataSub.ChangeCount(), 0) << "nothing pending as if written";

        EXPECT_EQ(ChainProbe::Outcome([&] { chain->CDS_DataSub.Post(); }).text, "");
        EXPECT_EQ(Lines("7"), 1);
        EXPECT_FALSE(chain->SQLConnection1.InTransaction());
        EXPECT_EQ(Holding().transactions, clean.held.transactions) << "none left behind";
        chain.reset();  // the dialog closes
        EXPECT_EQ(Lines("7"), 1);
        EXPECT_EQ(Holding().attachments, 0);
    }
}

// The rollback after a refused commit is refused, and so is the one tried
// again before the next transaction starts: the transaction is kept aside
// and ended by the next try, not left on the server until the detach.
TEST_F(FaultClientTest, ATransactionWhoseRollbackFailsTwiceIsEndedByTheNextTry) {
    const Run clean = RunWith(2, -1, 0);
    ASSERT_EQ(clean.next.text, "");
    ResetLines();
    auto chain = probe->Closed(FaultClient::Path());
    ASSERT_EQ(kActions[1].run(*chain).text, "");
    client.ArmNames("isc_commit_transaction,isc_rollback_transaction", kFaults[2].code);
    EXPECT_NE(PostLine(*chain, "7").text, "");
    client.ArmNames("isc_rollback_transaction", kFaults[2].code);
    EXPECT_EQ(ChainProbe::Outcome([&] { chain->CDS_DataSub.Post(); }).text, "");
    client.Disarm();
    EXPECT_EQ(PostLine(*chain, "8").text, "");
    EXPECT_EQ(Lines("7"), 1);
    EXPECT_EQ(Lines("8"), 1);
    EXPECT_EQ(Holding().transactions, clean.held.transactions) << "none left behind";
    chain.reset();
    EXPECT_EQ(Holding().attachments, 0);
}

}  // namespace
}  // namespace velmora::test
