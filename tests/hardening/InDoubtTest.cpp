// Commits whose answer never arrives. A relay between the chain and a
// server of the test's own lets one write's commit reach the server and
// loses its answer (as a dropped network does), holds it until the wait
// box's Cancel, stalls the server as the commit arrives, or keeps the
// commit from the server altogether. The outcome is unknown: nothing of the
// change may be written again before the database has said whether it holds
// it (the table has no key: identical lines are counted), and the user is
// told which it was. Natively and under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "os/CodePage.h"
#include "tests/hardening/CancellingBox.h"
#include "tests/hardening/ChainProbe.h"
#include "tests/hardening/Installation.h"
#include "tests/support/FbServerInstance.h"
#include "tests/support/WireRelay.h"
#include "ui/boxes/rules/WaitWatch.h"

namespace velmora::test {
namespace {

std::string Ansi(const char* utf8) {
    return os::Utf8ToAnsi(utf8);
}

const std::string kInDoubt =
    "SQLConnection1: " +
    Ansi(
        "與資料庫的連線在確認寫入時中斷，無法得知資料是否已經存入。不會重複寫入：資料庫恢復連線後，"
        "會先重新讀取資料庫來確認，再告訴您結果");
const std::string kStored =
    Ansi("先前無法確定是否存入的那一行，已經重新讀取資料庫確認：已經存入，不會再寫一次");
const std::string kWrittenNow =
    Ansi("先前無法確定是否存入的那一行，已經重新讀取資料庫確認：當時沒有存入，現在已經寫入一次");
const std::string kReopened = Ansi(
    "先前無法確定是否存入的那一行，已經重新讀取資料庫確認：當時沒有存入。這筆變更已經交還給您，"
    "請再存一次或再刪除一次");

// What the user does to the first head's lines ("1:line 1" ... "3:line 3").
enum class Write { kNewLine, kChangedLine, kDeletedLine, kThirdIdenticalLine };

// How the user goes on once told: posts another line, or re-reads the lines.
enum class Then { kPostAnother, kRefresh };

struct Case {
    const char* name;
    CommitFate fate;
    bool stall;  // the server stops as the commit reaches it, and goes on after Cancel
    Write write;
    Then then;
    std::string told;                // once the user went on
    std::vector<std::string> lines;  // VELMORA_S at the end, "LINE_NO:LINE_NAME" in order
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

Shown Make(data::HeadData& data, Write write) {
    db::TClientDataSet& lines = data.CDS_DataSub;
    switch (write) {
        case Write::kNewLine:
            return ChainProbe::PostLine(data, "mine");
        case Write::kChangedLine:
            return ChainProbe::EditLine(data, "2", "changed");
        case Write::kDeletedLine:
            EXPECT_TRUE(lines.Locate("LINE_NO", "3"));
            return ChainProbe::Outcome([&] { lines.Delete(); });
        case Write::kThirdIdenticalLine:
            lines.Append();
            data.CDS_DataSubLINE_NO.SetAsString("7");
            data.CDS_DataSubLINE_NAME.SetAsString("same");
            return ChainProbe::Outcome([&] { lines.Post(); });
    }
    return {};
}

// The first head with lines "1:line 1" ... "3:line 3" and two identical
// lines "7:same", on a server of the test's own reached through the relay.
class RelayedChain : public testing::Test {
protected:
    void SetUp() override {
        VELMORA_NEED_FB_SERVER_INSTANCE();
        server = std::make_unique<FbServerInstance>();
        db = std::make_unique<FbTestDatabase>(server->Address());
        FillHeads(*db, 1, 3);
        db->AddLine("0000001", "7", std::string("same"));
        db->AddLine("0000001", "7", std::string("same"));
        relay = std::make_unique<WireRelay>(std::stoi(server->Address().port));
        relayed = relay->Relayed(db->Database());
        probe = std::make_unique<ChainProbe>(*db);
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& row :
             db->Query("select LINE_NO, LINE_NAME from VELMORA_S order by LINE_NO, LINE_NAME"))
            lines.push_back(row.at(0).value_or("") + ":" + row.at(1).value_or("<null>"));
        return lines;
    }

    std::unique_ptr<FbServerInstance> server;
    std::unique_ptr<FbTestDatabase> db;
    std::unique_ptr<WireRelay> relay;
    std::string relayed;
    std::unique_ptr<ChainProbe> probe;
};

class InDoubt : public RelayedChain, public testing::WithParamInterface<Case> {};

TEST_P(InDoubt, TheChangeIsSettledFromWhatTheDatabaseHoldsAndNeverWrittenTwice) {
    const Case& c = GetParam();
    CancellingBox box(true);
    ui::TWaitWatch watch(box);
    auto data = probe->Open("Database=" + relayed + "\n");
    data->SQLConnection1.SetCallWatch(&watch);

    relay->AtNextCommit(c.fate, c.stall ? std::function<void()>([&] { server->Stall(); })
                                        : std::function<void()>());
    const Shown first = Make(*data, c.write);
    const auto ended = CancellingBox::Clock::now();
    EXPECT_TRUE(relay->CommitMet());
    if (c.stall) server->Resume();
    if (c.stall || c.fate == CommitFate::kAnswerHeld) {
        // Cancel does not wait for a commit that cannot be called back.
        EXPECT_EQ(box.openings, 1);
        EXPECT_LT(std::chrono::duration<double>(ended - box.cancelled).count(), 1.0);
    }
    EXPECT_EQ(first.kind, db::TDatabaseErrorKind::OutcomeUnknown) << first.text;
    EXPECT_EQ(first.text, kInDoubt);

    Shown then;
    if (c.then == Then::kPostAnother) {
        data->CDS_DataSub.Append();
        data->CDS_DataSubLINE_NO.SetAsString("8");
        data->CDS_DataSubLINE_NAME.SetAsString("next");
        then = ChainProbe::Outcome([&] { data->CDS_DataSub.Post(); });
    } else {
        then = ChainProbe::Outcome([&] { data->CDS_DataSub.Refresh(); });
        // Given back: a new line open as typed, a deleted line back as
        // stored. Done again, it is written.
        db::TClientDataSet& lines = data->CDS_DataSub;
        const bool open = lines.State() == db::dsInsert;
        EXPECT_EQ(open, c.write == Write::kNewLine);
        EXPECT_EQ(ChainProbe::Outcome([&] { open ? lines.Post() : lines.Delete(); }).text, "");
    }
    EXPECT_EQ(then.text, c.told);
    EXPECT_EQ(data->CDS_DataSub.ChangeCount(), 0) << "nothing left pending";
    EXPECT_EQ(Lines(), c.lines);
    data->SQLConnection1.SetCallWatch(nullptr);
}

const std::vector<std::string> kStoredLines = {"1:line 1", "2:line 2", "3:line 3", "7:same",
                                               "7:same"};

std::vector<std::string> With(std::vector<std::string> lines, std::vector<std::string> more,
                              const std::string& without = "") {
    for (auto& line : more) lines.push_back(line);
    std::erase(lines, without);
    std::sort(lines.begin(), lines.end());
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Commits, InDoubt,
    testing::Values(
        Case{"NewLineAnswerLost", CommitFate::kAnswerLost, false, Write::kNewLine,
             Then::kPostAnother, kStored, With(kStoredLines, {"8:next", "9:mine"})},
        Case{"NewLineAnswerHeldThenCancel", CommitFate::kAnswerHeld, false, Write::kNewLine,
             Then::kPostAnother, kStored, With(kStoredLines, {"8:next", "9:mine"})},
        Case{"NewLineServerStalledThenCancel", CommitFate::kDelivered, true, Write::kNewLine,
             Then::kPostAnother, kStored, With(kStoredLines, {"8:next", "9:mine"})},
        Case{"NewLineNeverReachedTheServer", CommitFate::kNeverSent, false, Write::kNewLine,
             Then::kPostAnother, kWrittenNow, With(kStoredLines, {"8:next", "9:mine"})},
        Case{"NewLineNeverReachedTheServerThenRefresh", CommitFate::kNeverSent, false,
             Write::kNewLine, Then::kRefresh, kReopened, With(kStoredLines, {"9:mine"})},
        Case{"ChangedLineAnswerLost", CommitFate::kAnswerLost, false, Write::kChangedLine,
             Then::kPostAnother, kStored, With(kStoredLines, {"2:changed", "8:next"}, "2:line 2")},
        Case{"ChangedLineNeverReachedTheServer", CommitFate::kNeverSent, false, Write::kChangedLine,
             Then::kPostAnother, kWrittenNow,
             With(kStoredLines, {"2:changed", "8:next"}, "2:line 2")},
        Case{"DeletedLineAnswerLost", CommitFate::kAnswerLost, false, Write::kDeletedLine,
             Then::kPostAnother, kStored, With(kStoredLines, {"8:next"}, "3:line 3")},
        Case{"DeletedLineNeverReachedTheServerThenRefresh", CommitFate::kNeverSent, false,
             Write::kDeletedLine, Then::kRefresh, kReopened, With(kStoredLines, {}, "3:line 3")},
        Case{"ThirdIdenticalLineAnswerLost", CommitFate::kAnswerLost, false,
             Write::kThirdIdenticalLine, Then::kPostAnother, kStored,
             With(kStoredLines, {"7:same", "8:next"})},
        Case{"ThirdIdenticalLineNeverReachedTheServer", CommitFate::kNeverSent, false,
             Write::kThirdIdenticalLine, Then::kPostAnother, kWrittenNow,
             With(kStoredLines, {"7:same", "8:next"})}),
    [](const auto& info) { return std::string(info.param.name); });

// The head the start-up step creates when it is missing, whose commit's
// answer is lost: settled at the next write of a line, which the user is
// told of; the head is never written twice.
TEST_F(RelayedChain, AHeadPostedAtStartUpIsSettledAtTheNextWrite) {
    struct HeadCase {
        const char* name;
        CommitFate fate;
        const char* toldUtf8;
        int64_t heads;  // rows of the new head at the end
    };
    const HeadCase cases[] = {
        {"answer lost", CommitFate::kAnswerLost,
         "先前無法確定是否存入的新增的代號，已經重新讀取資料庫確認：已經存入，不會再寫一次", 1},
        {"never sent", CommitFate::kNeverSent,
         "先前無法確定是否存入的新增的代號，已經重新讀取資料庫確認：當時沒有存入，下次開啟時會再新"
         "增",
         0},
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string code = std::string("N") + (c.heads ? "1" : "0");
        auto data = probe->Open("Database=" + relayed + "\n");
        data->CDS_DataMaster.Append();  // the follow's read commits too: armed after it
        data->CDS_DataMasterHEAD_NO.SetAsString(code);
        relay->AtNextCommit(c.fate);
        const Shown first = ChainProbe::Outcome([&] { data->CDS_DataMaster.Post(); });
        EXPECT_EQ(first.kind, db::TDatabaseErrorKind::OutcomeUnknown) << first.text;
        EXPECT_EQ(first.text, kInDoubt);
        EXPECT_EQ(ChainProbe::PostLine(*data, code).text, Ansi(c.toldUtf8));
        EXPECT_EQ(db->Query("select count(*) from VELMORA_M where HEAD_NO = ?", {code}).at(0).at(0),
                  std::to_string(c.heads));
        EXPECT_EQ(probe->Count("LINE_NAME = '" + code + "'"), 1) << "the line is written";
    }
}

}  // namespace
}  // namespace velmora::test
