#include "data/HeadData.h"

#include <utility>

#include "data/ConnectionSettings.h"
#include "db/DatabaseError.h"
#include "os/CodePage.h"

namespace data {
namespace {

// Every column of the current head's lines; the code is the one parameter.
constexpr const char* kLineQuery = "select * from VELMORA_S where HEAD_NO = ?";

// What the user is told once the database has said whether a change whose
// commit went unanswered was stored.
constexpr const char* kHeadUtf8 = "新增的代號";
constexpr const char* kLineUtf8 = "那一行";
constexpr const char* kStoredUtf8 = "已經存入，不會再寫一次";
constexpr const char* kWrittenNowUtf8 = "當時沒有存入，現在已經寫入一次";
constexpr const char* kReopenedUtf8 = "當時沒有存入。這筆變更已經交還給您，請再存一次或再刪除一次";
constexpr const char* kHeadNotStoredUtf8 = "當時沒有存入，下次開啟時會再新增";

std::string Settled(const char* whatUtf8, const char* outcomeUtf8) {
    return os::Utf8ToAnsi(std::string("先前無法確定是否存入的") + whatUtf8 +
                          "，已經重新讀取資料庫確認：" + outcomeUtf8);
}

// `first` and `second` on lines of their own; either may be empty.
std::string Joined(const std::string& first, const std::string& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    return first + "\n" + second;
}

}  // namespace

HeadData::HeadData() {
    Define();
}

HeadData::HeadData(std::string connectionFolder)
    : SQLConnection1("SQLConnection1", std::move(connectionFolder)) {
    Define();
}

void HeadData::Define() {
    ApplyConnectionSettings(SQLConnection1);

    SQL_DataMaster.SetSQLConnection(&SQLConnection1);
    SQL_DataMaster.CommandText = "select * from VELMORA_M";
    SQL_DataMaster.MaxBlobSize = 200;
    DSP_DataMaster.SetDataSet(&SQL_DataMaster);
    DSP_DataMaster.Options = db::poAllowCommandText;
    DSP_DataMaster.UpdateMode = db::upWhereAll;
    CDS_DataMaster.ProviderName = "DSP_DataMaster";
    CDS_DataMaster.SetProvider(&DSP_DataMaster);
    DS_Master.SetDataSet(&CDS_DataMaster);

    SQL_DataSub.SetSQLConnection(&SQLConnection1);
    SQL_DataSub.CommandText = "select * from VELMORA_S";
    SQL_DataSub.MaxBlobSize = 200;
    DSP_DataSub.SetDataSet(&SQL_DataSub);
    DSP_DataSub.Options = db::poAllowCommandText;
    DSP_DataSub.UpdateMode = db::upWhereAll;
    CDS_DataSub.ProviderName = "DSP_DataSub";
    CDS_DataSub.SetProvider(&DSP_DataSub);
    DS_Sub.SetDataSet(&CDS_DataSub);

    CDS_DataMaster.AfterOpen = [this](db::TDataSet& d) { CDS_DataMasterAfterOpen(d); };
    CDS_DataMaster.AfterScroll = [this](db::TDataSet& d) { CDS_DataMasterAfterScroll(d); };
    CDS_DataMaster.AfterPost = [this](db::TDataSet& d) { CDS_DataMasterAfterPost(d); };
    CDS_DataMaster.AfterDelete = [this](db::TDataSet& d) { CDS_DataMasterAfterDelete(d); };
    CDS_DataSub.OnNewRecord = [this](db::TDataSet& d) { CDS_DataSubNewRecord(d); };
    CDS_DataSub.AfterPost = [this](db::TDataSet& d) { CDS_DataSubAfterPost(d); };
    CDS_DataSub.AfterDelete = [this](db::TDataSet& d) { CDS_DataSubAfterDelete(d); };
    CDS_DataSub.BeforeRefresh = [this](db::TDataSet& d) { CDS_DataSubBeforeRefresh(d); };
    CDS_DataSub.AfterRefresh = [this](db::TDataSet& d) { CDS_DataSubAfterRefresh(d); };
}

void HeadData::Open() {
    SQLConnection1.Open();
    // The heads and the first head's lines are read back to back.
    db::TSharedReads reads(SQLConnection1);
    CDS_DataMaster.Open();
}

void HeadData::FollowLines() {
    CDS_DataSub.Close();
    std::string code = CDS_DataMasterHEAD_NO.AsString();
    CDS_DataSub.CommandText = kLineQuery;
    CDS_DataSub.Params = {code};
    CDS_DataSub.Open();
}

std::string HeadData::Told(const db::TClientDataSet& dataSet, bool reopened) const {
    using TSettlement = db::TClientDataSet::TSettlement;
    const TSettlement found = dataSet.LastSettlement();
    if (found == TSettlement::None) return {};
    if (&dataSet == &CDS_DataMaster)
        return Settled(kHeadUtf8, found == TSettlement::Stored ? kStoredUtf8 : kHeadNotStoredUtf8);
    return Settled(kLineUtf8, found == TSettlement::Stored ? kStoredUtf8
                              : reopened                   ? kReopenedUtf8
                                                           : kWrittenNowUtf8);
}

std::string HeadData::SettleHeadInDoubt() {
    if (!CDS_DataMaster.InDoubt()) return {};
    CDS_DataMaster.SettleInDoubt();
    return Told(CDS_DataMaster, false);
}

void HeadData::WriteThrough(db::TClientDataSet& dataSet) {
    int failed = 0;
    try {
        failed = dataSet.ApplyUpdates(0);  // settles its own doubt first
    } catch (const db::EDatabaseError& error) {
        // The commit went unanswered: the change stays as the user sees it,
        // in doubt, until the database can say whether it holds it. Any
        // other failure of the apply as a whole (its transaction could not
        // start or commit, or the doubt could not be settled): the user's
        // change was not written, and stays theirs.
        if (error.Kind() != db::TDatabaseErrorKind::OutcomeUnknown) dataSet.ReopenFailedChange();
        throw db::EDatabaseError(Joined(Told(dataSet, false), error.Message()), error.Kind());
    } catch (...) {
        dataSet.ReopenFailedChange();
        throw;
    }
    std::string told = Told(dataSet, false);
    if (failed == 0) {
        // The database answered: a head left in doubt at start-up is
        // settled now (if the link went again, at the next write).
        try {
            told = Joined(told, SettleHeadInDoubt());
        } catch (const db::EDatabaseError&) {
        }
        if (!told.empty()) throw db::EDatabaseError(told);
        return;
    }
    const db::TDatabaseErrorKind kind = dataSet.LastApplyErrorKind();
    if (kind == db::TDatabaseErrorKind::Conflict) {
        // The row is no longer what the user changed: show what the
        // database holds now, so the user can start again from there.
        dataSet.DropFailedChange();
        if (dataSet.ChangeCount() == 0) dataSet.Refresh();
        throw db::EDatabaseError(Joined(told, db::kChangedByAnotherUser), kind);
    }
    // Refused as it stands: the record is open again for correction or
    // discarding, and blocks no other change.
    const std::string message = dataSet.LastApplyError();
    dataSet.ReopenFailedChange();
    throw db::EDatabaseError(Joined(told, message), kind);
}

void HeadData::CDS_DataMasterAfterOpen(db::TDataSet&) {
    FollowLines();
}
void HeadData::CDS_DataMasterAfterScroll(db::TDataSet&) {
    FollowLines();
}
void HeadData::CDS_DataMasterAfterPost(db::TDataSet&) {
    WriteThrough(CDS_DataMaster);
}
void HeadData::CDS_DataMasterAfterDelete(db::TDataSet&) {
    WriteThrough(CDS_DataMaster);
}

void HeadData::CDS_DataSubNewRecord(db::TDataSet&) {
    CDS_DataSubHEAD_NO.SetAsString(CDS_DataMasterHEAD_NO.AsString());
}

void HeadData::CDS_DataSubAfterPost(db::TDataSet&) {
    WriteThrough(CDS_DataSub);
}
void HeadData::CDS_DataSubAfterDelete(db::TDataSet&) {
    WriteThrough(CDS_DataSub);
}

// A re-read first settles what is in doubt: lines that were not stored are
// given back to the user, open, and the re-read waits for them; otherwise
// the user is told once the lines are read.
void HeadData::CDS_DataSubBeforeRefresh(db::TDataSet&) {
    settled_ = SettleHeadInDoubt();
    if (!CDS_DataSub.InDoubt()) return;
    const bool stored = CDS_DataSub.SettleInDoubt();
    if (!stored) CDS_DataSub.ReopenFailedChange();
    settled_ = Joined(settled_, Told(CDS_DataSub, true));
    if (!stored) throw db::EDatabaseError(std::exchange(settled_, {}));
}
void HeadData::CDS_DataSubAfterRefresh(db::TDataSet&) {
    if (!settled_.empty()) throw db::EDatabaseError(std::exchange(settled_, {}));
}

}  // namespace data
