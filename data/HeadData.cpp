#include "data/HeadData.h"

#include "data/ConnectionSettings.h"
#include "db/DatabaseError.h"

namespace data {
namespace {

// Every column of the current head's lines; the code is the one parameter.
constexpr const char* kLineQuery = "select * from VELMORA_S where HEAD_NO = ?";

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

void HeadData::WriteThrough(db::TClientDataSet& dataSet) {
    int failed = 0;
    try {
        failed = dataSet.ApplyUpdates(0);
    } catch (...) {
        // The apply as a whole failed (its transaction could not start or
        // commit): the user's change was not written, and stays theirs.
        dataSet.ReopenFailedChange();
        throw;
    }
    if (failed == 0) return;
    const db::TDatabaseErrorKind kind = dataSet.LastApplyErrorKind();
    if (kind == db::TDatabaseErrorKind::Conflict) {
        // The row is no longer what the user changed: show what the
        // database holds now, so the user can start again from there.
        dataSet.DropFailedChange();
        if (dataSet.ChangeCount() == 0) dataSet.Refresh();
        throw db::EDatabaseError(db::kChangedByAnotherUser, kind);
    }
    // Refused as it stands: the record is open again for correction or
    // discarding, and blocks no other change.
    const std::string message = dataSet.LastApplyError();
    dataSet.ReopenFailedChange();
    throw db::EDatabaseError(message, kind);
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

}  // namespace data
